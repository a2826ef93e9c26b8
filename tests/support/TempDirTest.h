#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <memory>

// Runs each test in a fresh temporary directory made current, since the
// program keeps its files in the current directory.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir_->isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_->path()));
    }
    void TearDown() override
    {
        QDir::setCurrent(previous_);
        dir_.reset();
    }

    QString workDir() const { return dir_->path() + QLatin1Char('/'); }
    QString path(const QString& name) const { return workDir() + name; }

    static QByteArray readBytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};
