#pragma once

namespace mf {

class ComponentRegistry;

// Canvas, Rect, Panel, Text, Image, Button, Stick, Animation, Sound, Camera, Mesh, Water,
// MapMarker, MiniMap.
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace mf
