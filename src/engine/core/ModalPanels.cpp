/*
 * Decides whether a button may act by walking its UI tree: up from the node to the root, down from
 * there to the last shown modal panel, then up again to see whether that panel is the node or an
 * ancestor of it. Nothing is kept between calls, so a caller asking about many buttons can find
 * the cover once and pass it in.
 */
#include "ModalPanels.h"

#include "Panel.h"
#include "platform/Component.h"
#include "platform/Node.h"

namespace mf {

namespace {

bool modal(const Node& node) {
    for (const auto& component : node.components()) {
        if (const auto* panel = dynamic_cast<const Panel*>(component.get()); panel && panel->modal())
            return true;
    }
    return false;
}

// Drawing order: an object before its children, children in order; hidden ones draw nothing.
void findTop(const Node& node, const Node*& top) {
    if (!node.activeSelf() || node.destroyed()) return;
    // A later match overwrites an earlier one, so a modal panel nested in another wins over the
    // outer one.
    if (modal(node)) top = &node;
    for (size_t i = 0; i < node.childCount(); ++i) {
        if (auto child = node.childNode(i)) findTop(*child, top);
    }
}

}  // namespace

const Node* ModalPanels::top(const Node& root) {
    const Node* found = nullptr;
    findTop(root, found);
    return found;
}

const Node& ModalPanels::root(const Node& node) {
    const Node* top = &node;
    while (auto parent = top->parentNode()) top = parent.get();
    return *top;
}

bool ModalPanels::pressable(const Node& node) {
    return pressable(node, top(root(node)));
}

bool ModalPanels::pressable(const Node& node, const Node* cover) {
    if (!cover) return true;
    for (const Node* at = &node; at; at = at->parentNode().get()) {
        if (at == cover) return true;
    }
    return false;
}

}  // namespace mf
