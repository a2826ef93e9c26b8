#pragma once

#include "core/app/EditorCore.h"
#include "core/text/TextBuffer.h"
#include "support/RecordingView.h"
#include "support/TempDirTest.h"

#include <memory>

// The editing core on a plain buffer, its undo files in a fresh directory.
class CoreFixture : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        core = std::make_unique<EditorCore>(workDir());
        core->setActiveEditor(&buffer);
        core->setView(&view);
    }
    void run(const char* name) { ASSERT_TRUE(core->runCommand(QString::fromLatin1(name))); }

    TextBuffer buffer;
    RecordingView view;
    std::unique_ptr<EditorCore> core;
};
