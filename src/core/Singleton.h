#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace game {

/// Base of the long-lived managers: the first live copy registers itself in its creation step;
/// a later copy's whole node is destroyed (silently) and the first stays.
template <class T>
class Singleton : public platform::Component {
 public:
  /// The current manager, or nullptr before its creation step ran or after it was destroyed.
  static T* Instance() { return instance_.Get(); }

 protected:
  /// Derived managers that have their own creation step call this first.
  void OnCreate() override {
    if (instance_) {
      GetNode().Destroy();
      return;
    }
    instance_ = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (instance_.Get() == this) instance_ = {};
  }

 private:
  static inline platform::Handle<T> instance_;
};

/// The node that lookup-only managers are created on. The hub of shared templates (a game
/// folder above this one) names its node here when it registers, so core needs no include of it.
class SingletonHost {
 public:
  [[nodiscard]] static platform::Node* Node() { return host_.Get(); }
  static void Set(platform::Node* host) { host_ = host; }

 private:
  static inline platform::Handle<platform::Node> host_;
};

/// Base of managers created on demand on the GameManager's node by GetInstance().
template <class T>
class SingletonNoCreate : public platform::Component {
 public:
  /// The manager, created first if it is absent or destroyed; nullptr only when there is no
  /// GameManager to carry it.
  static T* GetInstance() {
    if (!instance_) {
      platform::Node* host = SingletonHost::Node();
      if (!host) return nullptr;
      instance_ = host->AddComponent<T>();
    }
    return instance_.Get();
  }

 private:
  static inline platform::Handle<T> instance_;
};

}  // namespace game
