/*
 * Keeps position, rotation and scale relative to a parent and works out world values by walking up
 * the parent chain on each call, with nothing cached. World setters convert into the parent's
 * space and go through the local setters. Changes to the pose end in Touch, which raises a version
 * number on the transform and everything below it. Parent and child links are stored on both
 * sides, so SetParent and Detach must update them together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sky {

// Descendants are included because their world pose depends on this transform even though their
// local values stay the same.
void Transform::Touch() {
    ++version_;
    for (Transform* child : children_) child->Touch();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quat q) {
    // Normalized so that rounding from repeated Rotate calls does not build up.
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// A plain product per axis. It cannot express the skew that appears when a rotated child sits
// under an unevenly scaled parent; LocalToWorld does carry it.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vec3 delta, Space space) {
    // In Self space the delta is turned by the world rotation but not scaled, so a delta of length
    // 1 moves one world unit even under a parent of scale 2.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat r = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world axes.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point, not the position itself. Around (1,0,0), a position of
    // (3,0,0) turned 180 degrees about y has its offset go from (2,0,0) to (-2,0,0) and ends at
    // (-1,0,0). The axis must not be zero, as it is normalized above.
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target at practically the same place gives no direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // The order is scale, rotate, move. With scale 2, no rotation and position (1,0,0), the local
    // point (3,0,0) becomes (7,0,0) in the parent's space.
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the steps of TransformPoint in reverse: the ancestors first, then position, rotation
    // and scale.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return Vec3(safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
                safeDiv(unrotated.z, localScale_.z));
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation matrix applies scale before rotation, the same order as
    // TransformPoint.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

// Only cuts the links: local values stay as they are and the version is not raised, which
// SetParent does itself.
void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) return;  // would make a cycle
    }
    // World values and the active state must be read before the links change, because both are
    // derived through the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    Detach();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent of scale 2 gives a local scale of 3. Where the
        // parent's scale is 0, the world value is kept, which avoids dividing by zero.
        localScale_ = Vec3(ps.x ? worldScale.x / ps.x : worldScale.x, ps.y ? worldScale.y / ps.y : worldScale.y,
                           ps.z ? worldScale.z / ps.z : worldScale.z);
    }
    // Needed even when the local values were kept, since the new parent changes the world pose.
    // The fields above are written directly so that this is the only Touch.
    Touch();
    owner_.OnHierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Follows a path such as "Arm/Hand" one level per name and does not search deeper levels. Among
// children with equal names the first in sibling order is taken, with no return to try the next.
// An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Changes only the order among siblings, not the pose, so the version is not raised.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// The walk starts at this transform itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace sky
