#pragma once

#include <string>

namespace mf::testing {

// A crocodile on flat ground with its body, capsule, own animator, controller and a
// model; `extraObjects` adds scenery (a JSON list body, may be empty), `crocodileExtras`
// more components on the crocodile.
inline std::string crocodileScene(const std::string& extraObjects, const std::string& crocodileExtras = "",
                                  const std::string& crocodilePosition = "[0, 0, 0]") {
    return R"({ "scene": "CrocodileTest", "objects": [
  { "id": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [80, 1, 80] } ] },
  { "id": "Croc", "tag": "Player", "position": )" +
           crocodilePosition + R"(,
    "components": [
      { "type": "Body", "mass": 1, "freezeRotation": true },
      { "type": "Capsule", "height": 1.0, "radius": 0.25, "center": [0, 0.5, 0] },
      { "type": "Animator", "controller": "crocodile" },
      { "type": "ThirdPersonCharacter", "m_GroundCheckDistance": 0.2, "Crocodile": ["Model"] })" +
           crocodileExtras + R"( ],
    "children": [ { "id": "Model", "active": false,
      "components": [ { "type": "ModelAnimator", "rig": "crocodile", "state": "idleStand_0" } ] } ] })" +
           (extraObjects.empty() ? "" : ",\n" + extraObjects) + "\n] }";
}

}  // namespace mf::testing
