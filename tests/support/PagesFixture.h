/*
 * Builds PageCommands on the base fixture's core and wires it both ways: buffer changes and names
 * typed into the recorded page view reach the commands, while their settings saves only raise a
 * counter.
 */
#pragma once

#include "core/pages/PageCommands.h"
#include "support/CoreFixture.h"
#include "support/RecordingPageView.h"
#include "support/ScriptedPrompts.h"

#include <QDir>

// The page set and file commands on a plain buffer, in a fresh directory.
class PagesFixture : public CoreFixture {
protected:
    void SetUp() override
    {
        // Must come first, since the core and work directory used below belong to the base.
        CoreFixture::SetUp();
        pages = std::make_unique<PageCommands>(*core, pageView, prompts, recent, workDir(),
                                               workDir());
        pages->setSaveSettings([this] { ++settingsWrites; });
        buffer.onChange = [this] { pages->markPageChanged(); };
        pageView.typed = [this](const QString& name) { pages->fileNameTyped(name); };
    }

    void type(const QString& text) { buffer.setSelText(text); }
    bool saved() const { return pages->pages().saved(pages->currentPage()); }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Queues a full path; each open or save dialog takes the oldest, and an empty queue means
    // Cancel.
    void answerFile(const QString& name) { prompts.fileAnswers.append(path(name)); }

    RecordingPageView pageView;
    ScriptedPrompts prompts;
    RecentList recent;
    int settingsWrites = 0;
    // Declared last, so destroyed before the view, prompts and recent list it was built with.
    std::unique_ptr<PageCommands> pages;
};
