#pragma once

namespace mf {

class Node;

// A panel marked modal holds the buttons of its UI tree while it is shown: only the ones
// inside the last such panel shown (in drawing order, where later covers earlier) act, and
// the ones beneath it neither act nor show as pressable.
class ModalPanels {
public:
    // The last shown modal panel in the tree under `root`; null when none is shown.
    static const Node* top(const Node& root);
    // The top of the tree that `node` is in.
    static const Node& root(const Node& node);
    // Whether a press on the button of `node` acts now; `cover` is the top of its tree, when
    // the caller knows it already.
    static bool pressable(const Node& node);
    static bool pressable(const Node& node, const Node* cover);
};

}  // namespace mf
