/*
 * Keeps each transform's placement relative to its parent and works out world values by walking up
 * the parent chain. Setters given world values turn them into local ones first, and a real change
 * ends in Touch, which draws a new stamp and enters the transform in a shared log of moved
 * transforms. World matrices and rotations are cached with the Version() they were derived at, so
 * a move higher up makes them stale without visiting the children. SetParent ties this to the
 * hierarchy, the scene and the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

Vector3 Transform::Position() const {
    return parent ? Vector3(parent->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent ? Vector3(parent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

Quaternion Transform::Rotation() const {
    if (!parent) return localRotation;
    const uint64_t v = Version();
    // The flag is needed besides the stamp: an untouched chain has version 0, which is also the
    // initial rotationAt, so the stamp alone would pass off the default as a derived value.
    if (!derived.rotationSet || derived.rotationAt != v) {
        derived.rotation = glm::normalize(parent->Rotation() * localRotation);
        derived.rotationAt = v;
        derived.rotationSet = true;
    }
    return derived.rotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Undoes the parent's turn first: with the parent at 90 degrees about y and 120 wanted, the
    // local rotation becomes 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotations in between, so under a turned, unevenly scaled
    // parent it only approximates what the matrix does.
    return parent ? parent->LossyScale() * localScale : localScale;
}

// Version() moves on with every change of this transform or of any
// transform above it (placement, re-parenting), so a value derived at the
// same version is still the one the chain gives.
glm::mat4 Transform::LocalToWorldMatrix() const {
    const uint64_t v = Version();
    if (derived.toWorldSet && derived.toWorldAt == v) return derived.toWorld;
    // Applies right to left: scale, then rotation, then translation. With scale 2, no rotation and
    // position (1,0,0), the point (1,0,0) lands at (3,0,0) in the parent's space.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(glm::mat4(1.0f), localScale);
    derived.toWorld = parent ? parent->LocalToWorldMatrix() * m : m;
    derived.toWorldAt = v;
    derived.toWorldSet = true;
    return derived.toWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    const uint64_t v = Version();
    if (derived.toLocalSet && derived.toLocalAt == v) return derived.toLocal;
    derived.toLocal = glm::inverse(LocalToWorldMatrix());
    derived.toLocalAt = v;
    derived.toLocalSet = true;
    return derived.toLocal;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::Translate(const Vector3& d, Space space) {
    // Only the rotation is applied to d, not the scale, so a step of 2 covers 2 world units even
    // under a parent scaled by 3.
    if (space == Space::Self) SetPosition(Position() + Rotation() * d);
    else SetPosition(Position() + d);
}

void Transform::Rotate(const Vector3& e, Space space) {
    const Quaternion q = math::Euler(e);
    // Multiplying on the right turns about the object's own axes; multiplying on the left, as
    // below, turns about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation * q);
    else SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = glm::angleAxis(degrees * math::Deg2Rad, glm::normalize(axis));
    if (space == Space::Self) SetLocalRotation(localRotation * q);
    else SetRotation(q * Rotation());
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent = nullptr;
    // Leaving the parent can keep Version() the same: with own stamp 5 and parent stamp 3 it is 5
    // before and after. The cached world values would then still pass as current, so they are
    // dropped here.
    derived = Derived{};
    GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the hierarchy free of loops, on which the
    // walks up the parent chain depend to end.
    if (p == parent || p == this || (p && p->IsChildOf(this))) return;
    // Read before detaching, because these values come from the old parent chain.
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    const bool wasActive = gameObject->ActiveInHierarchy();
    DetachFromParent();
    parent = p;
    GameObject::HierarchyChanged();
    if (p) {
        p->children.push_back(this);
        if (p->gameObject->GetScene() != gameObject->GetScene())
            Engine::Current().MoveToScene(gameObject, p->gameObject->GetScene());
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = p ? p->LossyScale() : Vector3(1);
        // Divides the old world scale by the new parent's: 2 under a parent of 4 gives 0.5. A
        // parent axis of 0 gives 0 instead of dividing by it.
        localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    // Needed even if the local values stayed the same, since a new parent changes the world
    // placement; the direct write to localScale above is also announced only here.
    Touch();
    const bool nowActive = gameObject->ActiveInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) Engine::Current().RunAwakeAndEnable(gameObject);
        else Engine::Current().RunDisable(gameObject);
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto& sib = parent->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        // "Crane/Holder" takes "Crane" up to the slash at 5, then "Holder" from 6. Each step looks
        // at direct children only and follows the first with that name; a part without a match
        // ends the search with null.
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children)
            if (c->gameObject->name == part) { next = c; break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

std::string Transform::Path() const {
    return parent ? parent->Path() + "/" + gameObject->name : gameObject->name;
}

namespace {
// One counter for every transform: a touch anywhere on the chain yields a
// value no transform has had, so the newest of the chain always moves on
// (a sum of per-transform counters can come back to an old value on re-parenting).
uint64_t g_placementStamp = 0;

struct PlacedLog {
    std::vector<Transform*> list;
    bool overflow = false;
    uint64_t takes = 0;
};
PlacedLog& Placed() {
    static PlacedLog log;
    return log;
}
}  // namespace

void Transform::Touch() {
    version = ++g_placementStamp;
    // Already in the log, so the new stamp is enough; this keeps each transform in it once.
    if (logged) return;
    PlacedLog& log = Placed();
    if (log.list.size() >= PlacedLogCapacity) {
        log.overflow = true;
        return;
    }
    if (log.list.capacity() == 0) log.list.reserve(PlacedLogCapacity);
    log.list.push_back(this);
    logged = true;
}

Transform::~Transform() {
    // The log holds plain pointers, so a destroyed transform must leave it.
    if (logged) std::erase(Placed().list, this);
}

bool Transform::TakePlaced(std::vector<Transform*>& out) {
    PlacedLog& log = Placed();
    out.clear();
    out.swap(log.list);
    // Clearing the flag lets the next Touch log the transform again. From here on the destructor
    // no longer removes it from out, so the reader must be done with the pointers before their
    // transforms are destroyed.
    for (Transform* t : out) t->logged = false;
    const bool complete = !log.overflow;
    log.overflow = false;
    ++log.takes;
    return complete;
}

const std::vector<Transform*>* Transform::PeekPlaced() {
    const PlacedLog& log = Placed();
    return log.overflow ? nullptr : &log.list;
}

uint64_t Transform::PlacedTakes() { return Placed().takes; }
uint64_t Transform::PlacementStamp() { return g_placementStamp; }

uint64_t Transform::Version() const {
    // The newest stamp on the chain wins: own 5 under a parent at 9 gives 9, and once the parent
    // is touched with stamp 12 it gives 12.
    uint64_t v = version;
    for (const Transform* t = parent; t; t = t->parent) v = std::max(v, t->version);
    return v;
}

}  // namespace engine
