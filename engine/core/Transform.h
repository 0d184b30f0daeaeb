#pragma once
// Position, rotation and scale, local to the parent; world values derived.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    // Setting what is already there changes nothing, so nothing hears of it.
    void SetLocalPosition(const Vector3& p) {
        if (p == localPosition) return;
        localPosition = p;
        Touch();
    }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        const Quaternion n = glm::normalize(q);
        if (n == localRotation) return;
        localRotation = n;
        Touch();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& s) {
        if (s == localScale) return;
        localScale = s;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return math::ToEuler(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

    // Moves along the object's own axes (Space::Self) or the world's.
    void Translate(const Vector3& delta, Space space = Space::Self);
    // Turns by Euler angles in degrees about the object's own axes or the world's.
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);

    // Kept from the last read while Version() stays the same.
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

    Transform* Parent() const { return parent; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int i) const { return children.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* Root();
    // The path of names from the root, "Crane/Holder".
    std::string Path() const;

    // Bumped on every change of this transform or an ancestor's placement;
    // lets physics notice a moved kinematic body without callbacks.
    uint64_t Version() const;
    // The newest version any transform has been given: unchanged means no
    // transform anywhere has moved since it was read.
    static uint64_t PlacementStamp();

    // The transforms placed since the log was last taken, each once, for a
    // reader that looks only at what moved (and what lies below it).
    // TakePlaced hands the log over and starts a new one; it returns false
    // when the log is incomplete (more were placed than it holds), so the
    // reader has to look at everything. PlacedTakes counts the takes, so a
    // reader can tell whether someone else took the log since its own take.
    static bool TakePlaced(std::vector<Transform*>& out);
    // The log as it stands, left in place; null when it is incomplete.
    static const std::vector<Transform*>* PeekPlaced();
    static uint64_t PlacedTakes();
    static constexpr size_t PlacedLogCapacity = 1024;

    ~Transform() override;

private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    void DetachFromParent();

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    uint64_t version = 0;
    bool logged = false;  // in the placement log
    // World values as last derived, each with the Version() they were derived at.
    struct Derived {
        glm::mat4 toWorld{1.0f}, toLocal{1.0f};
        Quaternion rotation{1, 0, 0, 0};
        uint64_t toWorldAt = 0, toLocalAt = 0, rotationAt = 0;
        bool toWorldSet = false, toLocalSet = false, rotationSet = false;
    };
    mutable Derived derived;
};

}  // namespace engine
