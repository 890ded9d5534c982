/*
 * Builds and multiplies the 4 by 4 matrices of the camera in OpenGL's column-major layout, where
 * row r of column c is element c * 4 + r. The viewing transforms and projections are meant to be
 * chained with multiply, whose right-hand factor acts on a point first.
 */
#include "kk/presentation/matrix.h"

#include <cmath>
#include <numbers>

namespace kk::presentation {

namespace {

// A zero vector stays zero, as the look-at of GLU leaves it.
Vec3 normalised(const Vec3& v) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0)
        return v;
    return {v[0] / len, v[1] / len, v[2] / len};
}

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

} // namespace

Mat4 identityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// r is a separate result, so either argument may also be the target of the assignment, as in m =
// multiply(m, next).
Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[static_cast<std::size_t>(k * 4 + row)] *
                       b[static_cast<std::size_t>(c * 4 + k)];
            r[static_cast<std::size_t>(c * 4 + row)] = sum;
        }
    return r;
}

Mat4 perspectiveMatrix(double fovY, double aspect, double zNear, double zFar) {
    // Dividing by 360 rather than 180 halves the angle: 60 degrees gives 1 / tan 30, about 1.73.
    // The -1 below copies the distance ahead into w for the perspective division.
    const double f = 1.0 / std::tan(fovY * std::numbers::pi / 360.0);
    const double depth = zNear - zFar;
    return {f / aspect,
            0,
            0,
            0,
            0,
            f,
            0,
            0,
            0,
            0,
            (zFar + zNear) / depth,
            -1,
            0,
            0,
            2 * zFar * zNear / depth,
            0};
}

Mat4 lookAtMatrix(const Vec3& eye, const Vec3& look, const Vec3& up) {
    const Vec3 f = normalised({look[0] - eye[0], look[1] - eye[1], look[2] - eye[2]});
    // If eye and look-at coincide, or the view is parallel to up, this is a zero vector and the
    // matrix flattens the scene.
    const Vec3 s = normalised(cross(f, up));
    // Needs no normalising, as s and f are perpendicular unit vectors.
    const Vec3 u = cross(s, f);
    const Mat4 m{s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, 0, 0, 0, 1};
    return multiply(m, translationMatrix(-eye[0], -eye[1], -eye[2]));
}

// The bounds are measured on the near plane, and n and f are positive distances ahead. Opposite
// bounds must differ, or a division by zero follows.
Mat4 frustumMatrix(double l, double r, double b, double t, double n, double f) {
    return {2 * n / (r - l),
            0,
            0,
            0,
            0,
            2 * n / (t - b),
            0,
            0,
            (r + l) / (r - l),
            (t + b) / (t - b),
            -(f + n) / (f - n),
            -1,
            0,
            0,
            -2 * f * n / (f - n),
            0};
}

// Maps the box to -1..1 on each axis, with z = -n going to -1. w stays 1, so distance does not
// shrink anything.
Mat4 orthoMatrix(double l, double r, double b, double t, double n, double f) {
    return {2 / (r - l),
            0,
            0,
            0,
            0,
            2 / (t - b),
            0,
            0,
            0,
            0,
            -2 / (f - n),
            0,
            -(r + l) / (r - l),
            -(t + b) / (t - b),
            -(f + n) / (f - n),
            1};
}

Mat4 rotationMatrix(double degrees, double x, double y, double z) {
    // The axis may have any length. Reversing it reverses the turn; a positive quarter turn about
    // Z takes X to Y.
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0)
        return identityMatrix();
    x /= len;
    y /= len;
    z /= len;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), k = 1 - c;
    return {x * x * k + c,
            y * x * k + z * s,
            x * z * k - y * s,
            0,
            x * y * k - z * s,
            y * y * k + c,
            y * z * k + x * s,
            0,
            x * z * k + y * s,
            y * z * k - x * s,
            z * z * k + c,
            0,
            0,
            0,
            0,
            1};
}

Mat4 translationMatrix(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

} // namespace kk::presentation
