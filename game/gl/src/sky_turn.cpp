// How far the sky may turn before a point of it moves by a pixel.
#include "sky_turn.h"

#include "kk/presentation/matrix.h"

#include <algorithm>
#include <cmath>

namespace kk::gl {

namespace {

using presentation::Mat4;

std::array<double, 4> transformed(const Mat4& m, const std::array<double, 4>& v) {
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            r[static_cast<std::size_t>(row)] +=
                m[static_cast<std::size_t>(k * 4 + row)] * v[static_cast<std::size_t>(k)];
    return r;
}

// The sphere's point in direction (theta, phi) with the sky turned by `phase`
// as it is drawn (about x by the phase, then about y by 0.9 of it), in the
// window's pixels; false when it lies behind the eye or far outside the view.
bool onScreen(const Mat4& whole, const std::array<int, 4>& viewport, const SkyPlacement& sky,
              double phase, double theta, double phi, std::array<double, 2>& pixel) {
    const Mat4 turn = presentation::multiply(presentation::rotationMatrix(phase, 1, 0, 0),
                                             presentation::rotationMatrix(0.9 * phase, 0, 1, 0));
    const std::array<double, 4> local{sky.radius * std::sin(theta) * std::cos(phi),
                                      sky.radius * std::cos(theta),
                                      sky.radius * std::sin(theta) * std::sin(phi), 1};
    std::array<double, 4> p = transformed(turn, local);
    for (std::size_t i = 0; i < 3; ++i)
        p[i] += sky.centre[i];
    const std::array<double, 4> clip = transformed(whole, p);
    if (clip[3] <= 1e-9)
        return false;
    const double x = clip[0] / clip[3], y = clip[1] / clip[3];
    if (std::abs(x) > 1.1 || std::abs(y) > 1.1)
        return false;
    pixel = {viewport[0] + (x + 1) / 2 * viewport[2], viewport[1] + (y + 1) / 2 * viewport[3]};
    return true;
}

} // namespace

double skyPhaseStep(const ViewMatrices& view, const std::array<int, 4>& viewport,
                    const SkyPlacement& sky, double phase) {
    const Mat4 whole = presentation::multiply(view.projection, view.modelView);
    // Pixels moved per degree of phase, the most over a grid of the sphere's
    // points; a grid this fine misses the true largest by far less than the
    // margin below.
    constexpr double kProbe = 1e-3; // degrees
    constexpr int kRings = 24, kAround = 48;
    const double pi = std::acos(-1.0);
    double most = 0;
    for (int i = 1; i < kRings; ++i)
        for (int j = 0; j < kAround; ++j) {
            const double theta = pi * i / kRings, phi = 2 * pi * j / kAround;
            std::array<double, 2> a{}, b{};
            if (onScreen(whole, viewport, sky, phase, theta, phi, a) &&
                onScreen(whole, viewport, sky, phase + kProbe, theta, phi, b))
                most = std::max(most, std::hypot(b[0] - a[0], b[1] - a[1]) / kProbe);
        }
    if (most <= 0)
        return 0;
    // 0.9 pixels at the fastest point found, rounded down to a power of two:
    // the grid of points is fine enough that no point between them moves by
    // a whole pixel.
    return std::exp2(std::floor(std::log2(0.9 / most)));
}

double steppedSkyPhase(double phase, double step) {
    return step > 0 ? std::floor(phase / step) * step : phase;
}

} // namespace kk::gl
