// The idle watcher: it never fires while a dialog is open, fires 5 s after the last dialog closed
// when nobody touches the screen, only once, and a touch starts its count again.
#include "ShellTestSupport.h"

#include "engine/Input.h"
#include "table/PointDownCover.h"

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

class IdleWatcher : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        BuildInterface();
        watcher = engine::SceneObject::Create("Watcher")->AddComponent<PointDownCover>();
        watcher->SetTimeOutAction([this] { ++fired; });
        Frame();
    }
    PointDownCover* watcher = nullptr;
    int fired = 0;
};

TEST_F(IdleWatcher, FiresOnceFiveSecondsAfterTheLastDialogClosed) {
    ui->OpenUIDialog(eUIClassName::CommonDialog);
    Frames(60 * 8);
    EXPECT_EQ(fired, 0) << "never while a dialog is open";
    ui->CloseUIDialog(eUIClassName::CommonDialog);
    Frames(60 * 4);
    EXPECT_EQ(fired, 0);
    Frames(60 * 2);
    EXPECT_EQ(fired, 1);
    Frames(60 * 10);
    EXPECT_EQ(fired, 1) << "only once";
}

TEST_F(IdleWatcher, ATouchStartsTheCountAgain) {
    Frames(60 * 4);
    engine::Input::InjectTap({100, 100});
    Frames(60 * 4);
    EXPECT_EQ(fired, 0);
    Frames(60 * 2);
    EXPECT_EQ(fired, 1);
}

} // namespace
