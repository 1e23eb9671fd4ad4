// The pictures of the photo-sharing stand-in, drawn on request instead of stored: each slide is a
// generated panorama (a sky-to-ground gradient in the slide's own hue, with a sun and a horizon
// band that run across tile borders), cut into the tiles of its grid; a preview is the whole
// panorama small; an avatar is a disc in the user's colour. All JPEG, deterministic for the same
// arguments. Any thread: pure functions.
#pragma once

#include <string>

namespace devservices {

class PhotoPictures {
public:
    static constexpr int TILE_SIZE = 64;

    // Tile (x, y) of a countX x countY grid of the slide's panorama (row y counted from the bottom),
    // TILE_SIZE pixels square; empty when the tile is not in the grid or the grid is too large.
    static std::string Tile(const std::string& slideId, int countX, int countY, int x, int y);
    // The slide's whole panorama at 128 x 64.
    static std::string Preview(const std::string& slideId);
    static std::string Avatar(const std::string& userId);
};

}  // namespace devservices
