// The 4 x 4 matrices of the cameras and the drawing: the column-major
// matrices that gluPerspective, gluLookAt, glFrustum, glOrtho, glRotate and
// glTranslate would make, computed here so that tests can check a view's
// projection without a GL context.
#pragma once

#include <array>

namespace kk::presentation {

using Vec3 = std::array<double, 3>;
// Column-major, as OpenGL loads it.
using Mat4 = std::array<double, 16>;

Mat4 identityMatrix();
Mat4 multiply(const Mat4& a, const Mat4& b);
Mat4 perspectiveMatrix(double fovY, double aspect, double zNear, double zFar);
Mat4 lookAtMatrix(const Vec3& eye, const Vec3& look, const Vec3& up);
Mat4 frustumMatrix(double l, double r, double b, double t, double n, double f);
Mat4 orthoMatrix(double l, double r, double b, double t, double n, double f);
Mat4 rotationMatrix(double degrees, double x, double y, double z);
Mat4 translationMatrix(double x, double y, double z);

} // namespace kk::presentation
