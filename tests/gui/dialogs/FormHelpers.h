#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// Finding and pressing the controls of a dialog by their names.
namespace form {

template <typename T>
T* in(QWidget* form, const char* name)
{
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

inline QString panel(QWidget* form, const char* name)
{
    return in<QLabel>(form, name)->text();
}

inline QString box(QWidget* form, const char* name)
{
    return in<QLineEdit>(form, name)->text();
}

inline void okay(QWidget* form)
{
    QTest::mouseClick(in<QPushButton>(form, "Command1"), Qt::LeftButton);
}

}  // namespace form
