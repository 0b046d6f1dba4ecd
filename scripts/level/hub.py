"""The hub node (templates, money container, cameras, navigation grid) and the HUD canvas."""
from level.parts import v


def game_manager():
    def vcam(name, offset, active=True, priority=10):
        n = {"name": name, "components": [
            {"type": "VirtualCamera", "priority": priority, "follow": "Player", "lookAt": "Player",
             "followOffset": v(*offset), "fieldOfView": 45}]}
        if not active:
            n["active"] = False
        return n
    return {"name": "GameManager", "components": [
        {"type": "GameManager", "moneyContent": "GameManager/MoneyContent",
         "waiterCamera": "GameManager/WaiterCamera", "playerCamera": "GameManager/PlayerCamera",
         "staffCamera": "GameManager/StaffCamera", "coffeeCamera": "GameManager/CoffeeCamera",
         "navGrid": "GameManager/NavGrid"}],
        "children": [
            {"name": "MoneyContent"},
            # Equal priorities: the camera enabled last is live, and the player's comes first.
            vcam("StaffCamera", (0, 11, -9)),
            vcam("CoffeeCamera", (0, 8, -8)),
            vcam("PlayerCamera", (0, 17, -17)),
            vcam("WaiterCamera", (0, 9, -11), active=False, priority=20),
            {"name": "NavGrid", "components": [
                {"type": "NavGrid", "center": v(16, 0, -4.5), "size": v(88, 31), "cellSize": 0.5,
                 "agentRadius": 0.3, "obstacleLayers": 1 << 9}]},
        ]}



def hud():
    """The overlay canvas; the joystick's touch area covers its lower two thirds."""
    knob = {"name": "Core", "components": [
        {"type": "RectTransform", "sizeOffset": [130, 130]},
        {"type": "Image", "sprite": "Icon/Ui/JoystickKnob", "color": "#FFFFFF00"},
        {"type": "DragController"}]}
    base = {"name": "RemoteBg", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
         "anchoredPosition": [0, 340], "sizeOffset": [300, 300]},
        {"type": "Image", "sprite": "Icon/Ui/JoystickBase", "color": "#FFFFFF00"}],
        "children": [knob]}
    area = {"name": "Joystick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.6667], "sizeOffset": [0, 0],
         "pivot": [0.5, 0]},
        {"type": "Image", "color": "#FFFFFF00"},
        {"type": "DragBgController"},
        {"type": "JoystickKeys", "drag": "Canvas/Joystick/RemoteBg/Core"}],
        "children": [base]}
    return {"name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "mode": "ScreenOverlay", "referenceResolution": [1080, 1920]}],
        "children": [area]}
