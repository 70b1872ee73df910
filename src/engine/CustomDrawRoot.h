#pragma once

namespace capy {

/// Marks a component whose object's subtree is drawn by that component itself (the interface
/// canvas): the world pass skips everything under it.
class CustomDrawRoot {
public:
    virtual ~CustomDrawRoot() = default;
};

} // namespace capy
