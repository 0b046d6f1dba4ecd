"""The hub node: the money and goods templates, the money container, the commodity icons in
the order coffee, frappuccino, latte, milk tea, cake, the cameras and the navigation grid."""
from level.parts import v

GOODS = ["Coffee", "Frappuccino", "Latte", "MilkTea", "Cake"]


def game_manager():
    def vcam(name, offset, active=True, priority=10):
        n = {"name": name, "components": [
            {"type": "VirtualCamera", "priority": priority, "follow": "Player", "lookAt": "Player",
             "followOffset": v(*offset), "fieldOfView": 45}]}
        if not active:
            n["active"] = False
        return n

    # The hire reveal places this one over the new member of staff, looking down at it.
    waiter_camera = {"name": "WaiterCamera", "active": False, "rotation": v(39.29, 0, 0), "components": [
        {"type": "VirtualCamera", "priority": 20, "fieldOfView": 45}]}
    return {"name": "GameManager", "components": [
        {"type": "GameManager", "moneyPrefab": "Resources/Prefab/Money",
         "moneyContent": "GameManager/MoneyContent",
         "coffeePrefab": "Resources/Prefab/Coffee", "frappuccinoPrefab": "Resources/Prefab/Frappuccino",
         "lattePrefab": "Resources/Prefab/Latte", "milkTeaPrefab": "Resources/Prefab/MilkTea",
         "cakePrefab": "Resources/Prefab/Cake", "commodityIcons": [f"Icon/{g}" for g in GOODS],
         "waiterCamera": "GameManager/WaiterCamera", "playerCamera": "GameManager/PlayerCamera",
         "staffCamera": "GameManager/StaffCamera", "coffeeCamera": "GameManager/CoffeeCamera",
         "navGrid": "GameManager/NavGrid"}],
        "children": [
            {"name": "MoneyContent"},
            # Equal priorities: the camera enabled last is live, and the player's comes first.
            vcam("StaffCamera", (0, 11, -9)),
            vcam("CoffeeCamera", (0, 8, -8)),
            vcam("PlayerCamera", (0, 17, -17)),
            waiter_camera,
            {"name": "NavGrid", "components": [
                {"type": "NavGrid", "center": v(16, 0, -4.5), "size": v(88, 31), "cellSize": 0.5,
                 "agentRadius": 0.3, "obstacleLayers": 1 << 9}]},
        ]}

