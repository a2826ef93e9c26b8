/*
 * Runs a session in an emptied directory, ends it by closing, by a signal or by a desktop logout,
 * and compares what is left on disk with a table. The fixture wires a plain buffer and recording
 * views into a new session, and an edit reaches that session through the buffer's change hook.
 * Each row gives the answers the prompts will return and the function that ends the run. The
 * directory is read after the session has been destroyed, so what its destruction writes or
 * removes counts too.
 */
#include "core/app/EditorCore.h"
#include "core/pages/PageCommands.h"
#include "core/screen/SettingsView.h"
#include "core/session/Session.h"
#include "core/text/TextBuffer.h"
#include "support/ManualClock.h"
#include "support/RecordingPageView.h"
#include "support/RecordingView.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirTest.h"

#include <QDir>

#include <functional>

namespace {

class QuietSettingsView : public SettingsView {
public:
    void showSwitch(const QString&, bool) override {}
    void showEditorFont(const std::optional<QString>&, const std::optional<double>&,
                        const std::optional<bool>&) override {}
    void showColouring(bool) override {}
    void showLayout() override {}
    void showRecentFiles(const std::array<QString, 6>&) override {}
    void placeWindow(const WindowPlace&) override {}
    WindowPlace windowPlace() const override { return {}; }
};

// One run on a plain buffer in a fresh directory, ended one way or another.
class SessionEnds : public TempDirTest {
protected:
    void start()
    {
        session = std::make_unique<Session>(workDir(), pageView, settingsView, prompts);
        auto owned = std::make_unique<ManualClock>();
        // The session takes ownership of the clock, so this pointer is good only until the session
        // is destroyed.
        clock = owned.get();
        session->setClock(std::move(owned));
        session->core().setActiveEditor(&buffer);
        session->core().setView(&view);
        // The hook looks up the session member at the time of the edit, so it must be cleared once
        // the session is gone.
        buffer.onChange = [this] { session->pages().markPageChanged(); };
        session->start();
    }
    QStringList leftBehind() const
    {
        // The entries come sorted by name, which is the order the expected lists use.
        return QDir(workDir()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                         QDir::NoDotAndDotDot);
    }

    TextBuffer buffer;
    RecordingView view;
    RecordingPageView pageView;
    QuietSettingsView settingsView;
    ScriptedPrompts prompts;
    ManualClock* clock = nullptr;
    // Declared last and so destroyed first, while the buffer, views and prompts it was given still
    // exist.
    std::unique_ptr<Session> session;
};

TEST_F(SessionEnds, EachWayOfEndingKeepsThePagesOnlyWhenNobodyCouldBeAsked)
{
    struct Case {
        const char* name;
        bool unsaved;
        QList<bool> answers;  // to "Close Tagloom"
        std::function<bool(Session&, bool& released)> end;
        bool ends;           // what the end returned
        bool asked;
        bool released;       // the desktop was let go on after the question
        // Not compared when the end returned false, as in the cancelled logout, whose list is
        // empty.
        QStringList after;   // what the directory holds once the run is over
    };
    const QStringList settingsOnly{"tglm.ini"};
    const QStringList kept{"tglm.ini", "tmpindex.tlp", "tmptg1.tlp"};
    const auto close = [](Session& s, bool&) { return s.close(); };
    const auto signal = [](Session& s, bool&) {
        s.endForSignal();
        return s.ending();
    };
    const auto logout = [](bool canAsk) {
        return [canAsk](Session& s, bool& released) {
            // Both rows that ask about a logout expect this callback to have run, whatever the
            // answer was.
            return s.logout(canAsk, [&released] { released = true; });
        };
    };
    const Case cases[] = {
        {"closed, every page saved", false, {}, close, true, false, false, settingsOnly},
        {"closed, the unsaved pages let go", true, {true}, close, true, true, false, settingsOnly},
        {"a signal", true, {}, signal, true, false, false, kept},
        {"a signal, every page saved", false, {}, signal, true, false, false, settingsOnly},
        {"a logout nobody can answer", true, {}, logout(false), true, false, false, kept},
        {"a logout the person lets go on", true, {true}, logout(true), true, true, true,
         settingsOnly},
        {"a logout the person cancels", true, {false}, logout(true), false, true, true, {}},
        {"a logout, every page saved", false, {}, logout(true), true, false, false, settingsOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one directory, so pages kept by one run must go before the next session
        // starts there.
        for (const QString& name : leftBehind())
            QFile::remove(path(name));
        start();
        if (c.unsaved)
            buffer.setSelText(QStringLiteral("typed"));
        prompts.confirmAnswers = c.answers;
        prompts.asked.clear();
        bool released = false;
        EXPECT_EQ(c.end(*session, released), c.ends);
        EXPECT_EQ(!prompts.asked.isEmpty(), c.asked);
        EXPECT_EQ(released, c.released);
        // A run that goes on ends normally later.
        session.reset();
        buffer.onChange = nullptr;
        if (c.ends) {
            EXPECT_EQ(leftBehind(), c.after);
        }
    }
}

}  // namespace
