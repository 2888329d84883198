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

// One square piece of the ground at a few levels of detail: `steps[i]` takes every (1 << i)th
// sample (and always the piece's last row and column), so far ground costs fewer vertices. A
// skirt hangs under each edge, deep enough to fill the gap a neighbour of another level leaves.
struct TerrainChunk {
    std::vector<MeshData> steps;
};

// The ground in chunks of `cellsPerChunk` cells a side (fewer at the far edges), each with
// `levels` levels of detail: smoothly lit, indexed triangles coloured at each sample by height
// and slope (sand low down, grass on the flats, rock on steep faces, pale tops on the highest
// ground). Chunks run along the rows of chunks, then down.
std::vector<TerrainChunk> buildTerrainChunks(const HeightGrid& grid, int cellsPerChunk, int levels);

// The level of detail ground `distance` metres from the eye is drawn at, of `levels`: every
// sample close by, coarser further out, where fog and distance hide it.
int terrainLevelAt(float distance, int levels);

// A flat grid of cells x cells quads spanning 1 x 1 around the origin at y = 0: the water
// surface, fine enough for its waves.
MeshData makeFlatGrid(int cells);

}  // namespace mf
