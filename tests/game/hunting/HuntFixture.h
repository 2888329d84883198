#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace mf::testing {

// The shipped gameplay scene (controllers, HUD, crocodiles) with its 25 levels replaced
// by one fixture level "HuntLevel" (its prey stand where the test puts them) holding `levelChildren` (a JSON list body) and a
// start marker at the origin. Every level number up to `levelSlots` builds it.
inline std::string huntScene(const std::string& levelChildren, int levelSlots = 25) {
    std::ifstream file(std::string(MF_CONTENT_DIR) + "/scenes/GamePlay.json");
    if (!file) throw std::runtime_error("cannot read the gameplay scene");
    nlohmann::json scene = nlohmann::json::parse(file, nullptr, true, true);
    nlohmann::json objects = nlohmann::json::array();
    for (auto& object : scene.at("objects")) {
        if (object.contains("include") &&
            object["include"].get<std::string>().rfind("gameplay/levels/", 0) == 0) {
            continue;
        }
        if (object.value("id", "") == "LevelManager") {
            for (auto& component : object["components"]) {
                if (component.at("type") != "LevelManager") continue;
                component["levels"] = nlohmann::json::array();
                component["startPos"] = nlohmann::json::array();
                for (int i = 0; i < levelSlots; ++i) {
                    component["levels"].push_back("HuntLevel");
                    component["startPos"].push_back("HuntStart");
                }
            }
        }
        objects.push_back(object);
    }
    objects.push_back(nlohmann::json::parse(R"({ "id": "HuntLevel", "active": false, "components": [ { "type": "Habitat", "pace": 0 } ], "children": [
        { "id": "HuntGround", "position": [0, -0.5, 0],
          "components": [ { "type": "Collider", "shape": "box", "size": [120, 1, 120] } ] },
        { "id": "HuntStart", "position": [0, 0, 0] }, )" +
                                            levelChildren + "] }"));
    scene["objects"] = objects;
    scene["scene"] = "GamePlay";
    return scene.dump();
}

// The level's StartEnemies listing `preyIds` (a JSON list body of ids).
inline std::string preyCount(const std::string& preyIds) {
    return R"({ "id": "HuntEnemies", "components": [ { "type": "StartEnemies", "Enemy": [)" + preyIds +
           R"(], "TotalEnemies": "TotalEnemies", "RemainEnemies": "RemainEnemies" } ] })";
}

// A prey of `kind` standing far from the start, out of the crocodile's way.
inline std::string prey(const std::string& kind, const std::string& id, const std::string& position) {
    return R"({ "prefab": "prey/)" + kind + R"(", "id": ")" + id + R"(", "position": )" + position + " }";
}

}  // namespace mf::testing
