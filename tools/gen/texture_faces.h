#pragma once
// What the texture files share inside the generator: the sampling, the
// exit sign both sets put over their way out, and each set's band-0 faces.

#include <cmath>

#include "tools/gen/image.h"
#include "tools/gen/textures.h"

namespace mc::gen::faces {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr int kSamples = 3;  // 3 x 3 samples a texel

inline double Frac(double x) { return x - std::floor(x); }

// Whether (u, v) is on the letters of EXIT, white on a green sign, the
// letters `height` texels tall from `top`; `glow` (when given) receives the
// distance to the nearest letter.
bool SignText(double u, double v, double top, double height, double* glow);

// Band 0 of texture n (1 to 8) of the realistic set, and of the weird set.
Image RealFace(int n);
Image WierdFace(int n);

}  // namespace mc::gen::faces
