#pragma once

#include "view/DrawFrame.h"

namespace mf {

// The follow camera keeps its lens clear of what has a collider (ground, trees, rocks), but a
// bush or a flag has none, and one between the lens and the crocodile fills the screen. Small
// plain shapes that cut the line from the eye to what the view follows are left out of the
// frame; big ones stay (they would leave a hole in the world), and so do models (the prey).
void clearLineOfSight(DrawFrame& frame);

}  // namespace mf
