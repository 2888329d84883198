#pragma once

#include <vector>

#include "view/MeshData.h"

namespace mf {

// A height grid as the terrain keeps it: columns x rows samples, row-major, spanning
// width (x) by depth (z) centred on the origin; heights in world units.
struct HeightGrid {
    int columns = 0;
    int rows = 0;
    float width = 0.0f;
    float depth = 0.0f;
    std::vector<float> heights;

    // Throws std::invalid_argument when the sample count does not match or the grid is
    // smaller than 2x2.
    void check() const;
    float at(int column, int row) const;
};

// Smoothly lit triangles coloured at each sample by height and slope: sand low down, grass on
// the flats, rock on steep faces, pale tops on the highest ground.
MeshData buildTerrainMesh(const HeightGrid& grid);

// A flat grid of cells x cells quads spanning 1 x 1 around the origin at y = 0: the water
// surface, fine enough for its waves.
MeshData makeFlatGrid(int cells);

}  // namespace mf
