/*
 * Checks a text script of timed actions from parsing to playback. Parsing turns each line into an
 * action with a time, and a bad line raises a ScriptError that names the file and line. feed() is
 * then given the current time again and again and hands the actions that have come due to the
 * engine, as input state, button clicks or a quit request. The times passed to it rise from call
 * to call, and actions already fed are not repeated.
 */
#include <gtest/gtest.h>

#include "LocalEngine.h"
#include "Script.h"

namespace mf {
namespace {

TEST(Script, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
    // The first action ends in a carriage return and a line feed; its argument must still read as
    // 3, so the carriage return may not become part of the number.
    Script script = Script::parse(
        "# a level\n\n0.5 click selectLevel 3\r\n1 click lvlStart\n1.5 stick -0.5 1\n2 jump\n2 crouch on\n"
        "2.5 crouch off\n3 focus lost\n3 focus gained\n4 quit\n",
        "play.txt");
    const auto& a = script.actions();
    // An assertion that ends the test, since the checks below index up to the ninth action.
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[0].kind, Script::Kind::Click);
    EXPECT_EQ(a[0].op, "selectLevel");
    EXPECT_EQ(a[0].arg, 3);
    EXPECT_FALSE(a[1].arg);
    EXPECT_EQ(a[2].kind, Script::Kind::Stick);
    EXPECT_FLOAT_EQ(a[2].x, -0.5f);
    EXPECT_FLOAT_EQ(a[2].y, 1.0f);
    EXPECT_EQ(a[3].kind, Script::Kind::Jump);
    // One flag serves two actions: it is true for "crouch on" and "focus gained", false for
    // "crouch off" and "focus lost".
    EXPECT_TRUE(a[4].on);
    EXPECT_FALSE(a[5].on);
    EXPECT_FALSE(a[6].on);
    EXPECT_TRUE(a[7].on);
    EXPECT_EQ(a[8].kind, Script::Kind::Quit);
    EXPECT_DOUBLE_EQ(a[8].seconds, 4.0);
}

// Each text has one fault, and the line number in the message counts from 1. Only a time smaller
// than the one before is refused; equal times are allowed, as the playback test below uses them.
TEST(Script, RefusesABadLineNamingFileAndLine) {
    const std::pair<const char*, const char*> table[] = {
        {"0.5 click lvlStart\n1.0 dance\n", "play.txt:2: unknown action \"dance\""},
        {"2.0 jump\n1.0 jump\n", "play.txt:2: time goes back"},
        {"soon jump\n", "play.txt:1: \"soon\" is not a time"},
        {"-1 jump\n", "play.txt:1: \"-1\" is not a time"},
        {"1\n", "play.txt:1: a time needs an action"},
        {"1 click\n", "play.txt:1: click takes an operation"},
        {"1 click selectLevel 2.5\n", "play.txt:1: \"2.5\" is not a whole number"},
        {"1 stick 1\n", "play.txt:1: stick takes X and Y"},
        {"1 jump high\n", "play.txt:1: jump takes nothing"},
        {"1 crouch yes\n", "play.txt:1: crouch takes on or off"},
        {"1 focus away\n", "play.txt:1: focus takes lost or gained"},
        {"1 quit now\n", "play.txt:1: quit takes nothing"},
        {"1 camera 30\n", "play.txt:1: camera takes YAW and PITCH"},
        {"1 camera left 0\n", "play.txt:1: camera takes YAW and PITCH"},
    };
    for (const auto& [text, message] : table) {
        try {
            Script::parse(text, "play.txt");
            ADD_FAILURE() << text << " accepted";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // A script that cannot be opened fails with the same exception type as one that cannot be
    // parsed, so a caller needs one handler.
    EXPECT_THROW(Script::load("/nonexistent/play.txt"), ScriptError);
}

TEST(Script, FeedsEachActionAtTheFirstFrameThatReachesIt) {
    LocalEngine local;
    local.scene("S", R"({"id": "Go", "components": [{"type": "Probe"}, {"type": "Button", "op": "ping"}]})");
    local.engine().openNow("S");
    Script script = Script::parse(
        "0.02 stick 3 -0.25\n0.02 jump\n0.02 camera 30 -5\n0.05 click ping\n0.05 click pong\n1 quit\n", "s");
    // 1/60 s is about 0.017, short of the first actions at 0.02. The next call, at about 0.033,
    // must deliver all three of them together.
    script.feed(local.engine(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(local.engine().input().horizontal(), 0.0f) << "not due yet";
    EXPECT_FALSE(local.engine().input().cameraDriven()) << "the camera follows on its own until told";
    script.feed(local.engine(), 2.0 / 60.0);
    EXPECT_FLOAT_EQ(local.engine().input().horizontal(), 1.0f) << "clamped to the stick's range";
    EXPECT_FLOAT_EQ(local.engine().input().vertical(), -0.25f);
    EXPECT_TRUE(local.engine().input().takeJump());
    EXPECT_FALSE(local.engine().input().takeJump()) << "one press, one jump";
    EXPECT_TRUE(local.engine().input().cameraDriven());
    InputState::CameraTurn turn = local.engine().input().takeCameraTurn();
    EXPECT_FLOAT_EQ(turn.yaw, 30.0f);
    EXPECT_FLOAT_EQ(turn.pitch, -5.0f);
    // 3.0 / 60.0 is the same double as 0.05, so an action is due when the time equals its own. No
    // frame runs in between: the click reaches the probe within feed() itself.
    script.feed(local.engine(), 3.0 / 60.0);
    EXPECT_EQ(Probe::journal.back(), "Go ping");
    // A click that finds no button is logged as an error and does not end the script; the quit
    // after it still arrives.
    EXPECT_EQ(local.trace("error"), std::vector<std::string>{"error no shown button for pong"});
    EXPECT_FALSE(local.engine().quitRequested());
    script.feed(local.engine(), 1.0);
    EXPECT_TRUE(local.engine().quitRequested());
}

}  // namespace
}  // namespace mf
