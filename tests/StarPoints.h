// The stars of the six constellations as the play screen's layout gives
// them: the screen position of the top-left corner of the letter moon that
// stands on each, for the pool slots 0 to 7. The tests keep their own copy
// so that a wrong table in the game shows up against it.
#pragma once

namespace test_layout {

struct StarPoint {
    int x, y;
};

constexpr StarPoint star_points[6][8] = {
    {{187, 374},
     {258, 238},
     {315, 325},
     {425, 262},
     {518, 381},
     {561, 257},
     {655, 328},
     {422, 358}},
    {{198, 291},
     {278, 228},
     {333, 322},
     {422, 242},
     {447, 381},
     {586, 341},
     {654, 251},
     {504, 288}},
    {{204, 348},
     {279, 256},
     {355, 372},
     {462, 326},
     {482, 232},
     {537, 383},
     {624, 285},
     {314, 314}},
    {{200, 233},
     {263, 311},
     {655, 377},
     {440, 333},
     {497, 231},
     {637, 255},
     {352, 348},
     {546, 355}},
    {{209, 242},
     {294, 277},
     {312, 382},
     {397, 313},
     {437, 221},
     {530, 302},
     {645, 371},
     {485, 380}},
    {{210, 313},
     {297, 248},
     {330, 347},
     {412, 379},
     {478, 296},
     {581, 229},
     {642, 352},
     {519, 373}},
};

// Where the constellation image is drawn; its stars lie at these points
// minus this corner.
constexpr StarPoint constellation_corner = {180, 216};

}  // namespace test_layout
