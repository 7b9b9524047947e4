#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// The world is left-handed: x right, y up, z forward. Euler angles are degrees,
// applied z, then x, then y; positive yaw turns the nose (+z) to the right (+x).
Quat EulerToQuat(Vec3 eulerDegrees);
// Read back in 0..360 for each axis.
Vec3 QuatToEuler(Quat rotation);
// 0..360
float WrapAngle360(float degrees);
// -180..180
float WrapAngle180(float degrees);
// A rotation whose forward (+z) looks along `forward` with `up` kept as near as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace sky
