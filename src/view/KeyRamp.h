#pragma once

namespace mf {

// Keys are all or nothing; a stick is not. A held key's push grows from 0 to its full
// value over `rampSeconds`, so a tap steers a little and a hold steers fully; letting go,
// or pushing the other way, starts again from 0.
float rampedKey(float current, float wanted, float dt, float rampSeconds);

}  // namespace mf
