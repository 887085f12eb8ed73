// A canvas without a window: the table canvas's rules (CanvasModel) over the
// in-memory backend, which keeps every item with its geometry, state, tags
// and place in the stacking order, answers hit tests and dispatches bound
// events, so engine tests can inspect exactly what a player would see.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "frontend/canvasmodel.h"
#include "frontend/headless/memory_backend.h"

namespace tavro {

class HeadlessCanvas : public CanvasModel {
public:
    using Kind = ItemKind;
    using ItemInfo = MemoryCanvasBackend::Item;

    HeadlessCanvas();

    // --- What the application and the tests do with it ---

    // The window's own size (0: follow the configured size); fires the configure event.
    void resizeWindow(int width, int height);
    // Maps or unmaps the window; unmapping fires the unmap event.
    void setMapped(bool mapped);
    void setView(double xfraction, double yfraction) { memory_->setView(xfraction, yfraction); }
    // Delivers an event at a window position: first to the groups of the
    // topmost visible item there, tag by tag until one handler answers
    // EVENT_HANDLED, then to the canvas's own bindings.
    void dispatch(const EventPattern& pattern, const Event& event);
    // Delivers an event straight to a group's bindings (pointer entering a stack, say).
    void dispatchToGroup(const CanvasGroup& group, const EventPattern& pattern, const Event& event);

    // Canvas coordinates of a window position.
    Point toCanvas(int wx, int wy) const;
    // Visible items containing a canvas point, topmost first.
    std::vector<int> itemsAt(int x, int y) const { return memory_->overlapping(x, y); }
    int itemAt(int x, int y) const;  // 0 when none
    // Item ids from bottom to top, the top image included.
    std::vector<int> stackingOrder() const { return memory_->stacking(); }
    const ItemInfo* info(int id) const { return memory_->item(id); }
    const ItemInfo* info(const CanvasItem& item) const { return info(idOf(item)); }
    bool isAbove(const CanvasItem& a, const CanvasItem& b) const;
    std::vector<int> groupMembers(const CanvasGroup& group) const;

    const std::string& cursor() const { return memory_->cursor(); }
    std::array<int, 4> scrollregion() const;
    int idletasks() const { return memory_->idletasks(); }
    // Moves issued on items (card moves included), for tests that expect none.
    int movesIssued() const { return memory_->moves(); }
    MemoryCanvasBackend& memory() { return *memory_; }

private:
    explicit HeadlessCanvas(std::unique_ptr<MemoryCanvasBackend> backend);
    MemoryCanvasBackend* memory_;
};

}  // namespace tavro
