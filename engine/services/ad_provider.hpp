#pragma once
// The advertising plug-in: loads and shows interstitial and rewarded adverts and reports what happened.

#include <string>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

/// The two kinds of advert.
enum class AdKind { Interstitial, Rewarded };

/// An advert network behind one interface; its answers arrive as signals on the main thread.
class AdProvider : public Node {
  public:
    /// A provider node with the given name.
    explicit AdProvider(std::string name) : Node(std::move(name)) {}

    /// An advert finished loading and can be shown.
    Signal<AdKind> loaded;
    /// Loading failed, with the network's error code.
    Signal<AdKind, int> failed_to_load;
    /// The player earned the reward of a rewarded advert.
    Signal<> rewarded;
    /// The player left the app through the advert.
    Signal<AdKind> left_application;
    /// The advert was closed; an advert object is used once, so a new one must be loaded.
    Signal<AdKind> closed;

    /// Asks for an advert of that kind to be loaded; every request is answered by `loaded` or
    /// `failed_to_load`, also when an advert of that kind is already loaded.
    virtual void load(AdKind kind) = 0;
    /// True when an advert of that kind is loaded and not yet shown.
    virtual bool is_loaded(AdKind kind) const = 0;
    /// Shows a loaded advert; does nothing when none is loaded.
    virtual void show(AdKind kind) = 0;
    /// True while an advert covers the screen.
    virtual bool is_showing() const = 0;
    /// False when the plug-in's native part is missing, so asking it for adverts is pointless.
    virtual bool is_active() const { return true; }
};

/// The plug-in is absent: nothing loads, nothing shows, nothing is raised.
class MissingAdProvider : public AdProvider {
  public:
    MissingAdProvider() : AdProvider("AdProvider") {}
    void load(AdKind) override {}
    bool is_loaded(AdKind) const override { return false; }
    void show(AdKind) override {}
    bool is_showing() const override { return false; }
    bool is_active() const override { return false; }
};

}  // namespace engine
