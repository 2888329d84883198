/*
 * Builds the JSON text of a small gameplay scene, and cuts exact pieces out of such a text. One
 * loop gathers the level groups and two id lists, which are then spliced into fixed text, so the
 * lists and the objects they name come from the same counter. The result is a plain string
 * returned by value, so a test can trim its own copy before opening it without touching what
 * another test gets.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace mf::test {

// A gameplay scene without physics or models: the controller, the level manager and the
// level timer with every panel they drive, 25 levels whose start markers stand apart, and
// one crocodile with a body. Level n's marker is at (n, 0, 2n), turned 10n degrees.
inline std::string gameplayFixture() {
    std::string levels;
    std::string levelIds;
    std::string startIds;
    for (int n = 1; n <= 25; ++n) {
        std::string k = std::to_string(n);
        // Each group starts with a comma because the groups are appended after the last fixed
        // object of the array. For n = 3 this adds Level3, hidden, holding Start3 at [3,0,6] with
        // rotation [0,30,0].
        levels += R"(,{"id":"Level)" + k + R"(","active":false,"children":[{"id":"Start)" + k +
                  R"(","position":[)" + k + ",0," + std::to_string(2 * n) + R"(],"rotation":[0,)" +
                  std::to_string(10 * n) + ",0]}]}";
        // These lists fill brackets of their own, so the first entry takes no comma. Both grow in
        // step: entry n - 1 of each belongs to level n, and the pairing breaks if one list skips a
        // number.
        levelIds += std::string(n > 1 ? "," : "") + "\"Level" + k + "\"";
        startIds += std::string(n > 1 ? "," : "") + "\"Start" + k + "\"";
    }
    // The raw literal closes and reopens where the id lists and the level groups go in. Ids are
    // the only link between a component's settings and the objects, so renaming an object means
    // renaming it in the settings too.
    return R"({"scene":"Fixture","gravity":[0,0,0],"objects":[
 {"id":"GameManager","components":[{"type":"GameManager","levelCompleteMenu":"LevelCompleteMenu",
   "pauseMenu":"PauseMenu","loadingPanel":"LoadingPanel","WalkTut":"WalkTut","AttackTut":"AttackTut",
   "MapTut":"MapTut","Health":"Health","TimeControl":"TimeControl","Tutrial":"Tutrial",
   "camtutorial":"CamTutorial","failpanel":"FailPanel","followCamera":"FollowCamera",
   "InstructionPanel":"InstructionPanel","MiniMap":"MiniMap","sound":"SoundBtn","mute":"MuteBtn",
   "settingsPanel":"SettingsPanel","completeSound":"CompleteSound","respawnpanel":"RespawnPanel",
   "CompleteBtns":"CompleteBtns","nextBtn":"NextBtn","HitsCout":"HitsCout","coin_collect":"CoinText",
   "Instructions":"Instructions","levelTimeTxt":"LevelTimeTxt"}]},
 {"id":"LevelManager","components":[{"type":"LevelManager","levels":[)" +
           levelIds + R"(],"startPos":[)" + startIds + R"(],"players":["Croc0"],"Controls":"Controls"}]},
 {"id":"TimeControl","components":[{"type":"timecontrol","leveltime":"LevelTimeText","deadCroc":["DeadCroc0"],
   "timeofEach":60,"timeBar":"TimeBar"}],
  "children":[{"id":"TimeBar","components":[{"type":"Image","fill":1}]},
              {"id":"LevelTimeText","components":[{"type":"Text","text":""}]}]},
 {"id":"Controls","components":[{"type":"Stick"}]},
 {"id":"MiniMap"},{"id":"FollowCamera"},
 {"id":"InstructionPanel","active":false,"children":[
   {"id":"Instructions","components":[{"type":"Text","text":"Hunt every prey"}]},
   {"id":"StartBtn","components":[{"type":"Animation","enabled":false,"clip":"pulse"}]}]},
 {"id":"Tutrial","active":false,"children":[{"id":"AttackTut"},{"id":"MapTut","active":false},
   {"id":"WalkTut","active":false},{"id":"Health","active":false}]},
 {"id":"CamTutorial","active":false},{"id":"PauseMenu","active":false},{"id":"SettingsPanel","active":false},
 {"id":"LevelCompleteMenu","active":false,"children":[{"id":"CoinText","components":[{"type":"Text","text":""}]},
   {"id":"CompleteBtns","active":false,"children":[{"id":"NextBtn"},{"id":"RestartBtn"},{"id":"HomeBtn"}]}]},
 {"id":"FailPanel","active":false},{"id":"RespawnPanel","active":false},{"id":"LoadingPanel","active":false},
 {"id":"SoundBtn","active":false},{"id":"MuteBtn"},{"id":"CompleteSound","active":false},
 {"id":"HitsCout","components":[{"type":"Text","text":"0"}]},
 {"id":"LevelTimeTxt","components":[{"type":"Text","text":""}]},
 {"id":"Marker1","position":[3,1,4],"rotation":[0,45,0]},{"id":"Marker2","position":[-6,2,9],"rotation":[0,270,0]},
 {"id":"Croc0","tag":"Player","active":false,"components":[{"type":"Body","mass":1},
   {"type":"Capsule","height":1,"radius":0.3,"center":[0,0.5,0]}]},
 {"id":"DeadCroc0","active":false})" +
           levels + "]}";
}

// The scene text with one exact part taken out, to leave a setting unset.
inline std::string without(std::string scene, const std::string& part) {
    size_t at = scene.find(part);
    // A part that is no longer in the text stops the test here; otherwise the test would run with
    // the setting still in place and could pass for the wrong reason.
    if (at == std::string::npos) throw std::invalid_argument("fixture has no " + part);
    // Only the first match goes, and the JSON is not repaired. The part must bring its own comma:
    // cutting "MapTut":"MapTut", with the trailing comma leaves a valid list of settings.
    return scene.erase(at, part.size());
}

}  // namespace mf::test
