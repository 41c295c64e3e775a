#pragma once
// Turns the mouse and touches into pointer events: enter and exit, down and up, clicks with a
// click count, drags with a threshold, drop and scroll. Each mouse button and each finger has its
// own pointer state. The mouse events SDL makes up from touches never reach here (the input layer
// drops them), so a held on-screen joystick and a tapped button work together.
#include <map>

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

struct Touch;

class PointerInputModule : public BaseInputModule {
public:
    static constexpr double kDoubleClickTime = 0.3;  // seconds of real time

    // The pointer state of a mouse button (-1, -2, -3) or a finger, or nullptr.
    PointerEventData* GetPointerData(std::int64_t id);
    // Ends drags and forgets every pointer (focus loss, module switched off).
    void ClearPointers();

protected:
    PointerEventData& Pointer(std::int64_t id);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* current);
    // One pass over the mouse; scroll goes with the left button's pointer.
    void ProcessMouse();
    // Returns true when there were touches this frame.
    bool ProcessTouches();

    std::map<std::int64_t, PointerEventData> pointers_;
    std::map<std::int64_t, Handle<GameObject>> lastPress_;
    // The pointer event of the last press or release.
    PointerEventData* inputPointerEvent_ = nullptr;
};

}  // namespace Engine
