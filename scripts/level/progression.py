"""The daily missions and the seven-day sign-in: their managers on the HUD's entries, the data
they are authored with, the bodies of their pages and the mission row template.

Mission page ("Canvas/MissionPage"): "Content/List" where the rows are made top down,
"Content/Countdown" the time left in the day, and "CoinAnim" over the page where claims burst.
A row ("Ui/MissionItem"): "Title", "Progress", "Reward" (a coin and its "Text") and, at the
right, one of "Receive", "AdBtn" (claims by rewarded ad), "Undone" (the closing mission) or
"Done".

Sign-in page ("Canvas/SignInPage"): "Content/Days", the cards of days 1 to 6 in two rows of
three and the wide card of day 7 under them. A card: "Light" (today's glow with its "Claim"
pill), "Day", "Icon", "Reward/Text", "SignIn" (the card itself is the button), "Done",
"Reissue" with its "AdBtn" (make-up by rewarded ad) and, on day 7, "Tip".
"""
from level import hud

GREEN = "#5CC26AFF"
BLUE = "#4E9CE8FF"
GREY = "#9AA3AEFF"
MOCHA = "#9A6445FF"
RED = "#C43D36FF"
PAPER = "#FFFFFFFF"
VEIL = "#4A2F2766"

# (type, target, reward): the pool, then the closing mission.
MISSIONS = [("Money", 200, 100), ("Serve", 10, 80), ("Unlock", 2, 150), ("RandomEvent", 1, 200),
            ("Money", 600, 250), ("Serve", 30, 200), ("Unlock", 5, 400), ("Last", 3, 300)]
DESCRIBE = {"Money": "Collect {0} coins", "Serve": "Serve {0} drinks or cakes",
            "Unlock": "Unlock {0} new spots", "RandomEvent": "Take surprise bonuses: {0}",
            "Last": "Claim {0} other missions"}
SIGN_IN_REWARDS = [50, 100, 150, 200, 300, 400, 1000]

MISSION_PAGE = "Canvas/MissionPage"
SIGN_IN_PAGE = "Canvas/SignInPage"
ROW = (840, 196)
CARD = (256, 280)
CARD_GAP = 36


def mission_infos():
    return [{"name": f"{kind} {target}", "type": kind,
             "reward": {"assetType": "Money", "rewardNum": reward},
             "describe": DESCRIBE[kind], "doneNum": target}
            for kind, target, reward in MISSIONS]


def mission_manager():
    return {"type": "MissionManager", "missionInfos": mission_infos(), "detailPage": MISSION_PAGE,
            "content": MISSION_PAGE + "/Content/List", "countdown": MISSION_PAGE + "/Content/Countdown",
            "itemPrefab": "Resources/Ui/MissionItem"}


def sign_in_manager():
    return {"type": "SignInManager",
            "sevenDayRewards": [{"type": "Money", "rewardNum": n} for n in SIGN_IN_REWARDS],
            "list": SIGN_IN_PAGE + "/Content/Days", "activeBg": "Icon/Ui/SignInDay",
            "day7ActiveBg": "Icon/Ui/SignInDay7"}


def pill_button(name, term, color, place, icon=None, ad=False, active=False):
    """A wide button at `place` (a rect) with its caption; an ad button has the ad mark and the
    "AdLoad" spinner."""
    w, h = place["sizeOffset"]
    components = [place, hud.image("Icon/Ui/ButtonWide", color), {"type": "Button"}]
    children = []
    if icon:
        children.append(hud.ui("Icon", [hud.rect((54, 54), (40, 4), (0, 0.5)), hud.image(icon, raycast=False)]))
    caption = hud.rect((w - 84, h - 30), (30, 4)) if icon else hud.rect((w - 30, h - 30), (0, 4))
    children.append(hud.ui("Label", [caption, hud.label(term=term, size=min(40, h // 2 - 4))]))
    if ad:
        components.append({"type": "AdButtonStatus"})
        children.append(hud.ui("AdLoad", [hud.rect((64, 64)), hud.image("Icon/Ui/Spinner", raycast=False)],
                               active=False))
    return hud.ui(name, components, children, active=active)


def mission_item():
    """One row of the mission page; the code shows the part on the right that fits."""
    right = dict(anchor=(1, 0.5), pivot=(1, 0.5))
    button = hud.rect((230, 104), (-28, 0), **right)
    done = hud.ui("Done", [hud.rect((96, 96), (-90, 0), **right), hud.image("Icon/Ui/Check", raycast=False)],
                  active=False)
    undone = hud.ui("Undone", [hud.rect((230, 92), (-28, 0), **right), hud.image("Icon/Ui/Pill", GREY, raycast=False)],
                    [hud.ui("Label", [hud.rect((200, 70)), hud.label(term="btn/undone", size=38)])], active=False)
    return hud.ui("MissionItem", [hud.rect(ROW, anchor=(0.5, 1), pivot=(0.5, 1)), hud.image("Icon/Ui/PanelRow", PAPER)], [
        hud.ui("Title", [hud.rect((540, 70), (34, -26), (0, 1), pivot=(0, 1)),
                         hud.label(size=44, color=hud.INK, align="MiddleLeft")]),
        hud.ui("Progress", [hud.rect((240, 60), (34, 26), (0, 0), pivot=(0, 0)),
                            hud.label(size=42, color=MOCHA, align="MiddleLeft")]),
        hud.ui("Reward", [hud.rect((220, 64), (300, 24), (0, 0), pivot=(0, 0))], [
            hud.ui("Icon", [hud.rect((60, 60), (30, 0), (0, 0.5)), hud.image("Icon/Coin", raycast=False)]),
            hud.ui("Text", [hud.rect((150, 60), (70, 0), (0, 0.5), pivot=(0, 0.5)),
                            hud.label(size=42, color=hud.INK, align="MiddleLeft")]),
        ]),
        pill_button("Receive", "btn/receive", GREEN, button),
        pill_button("AdBtn", "btn/receive", BLUE, dict(button), icon="Icon/Ad", ad=True),
        undone,
        done,
    ])


def mission_body():
    return [
        hud.ui("List", [hud.rect((ROW[0], 4 * ROW[1] + 3 * 18), (0, -296), (0.5, 1), pivot=(0.5, 1))]),
        hud.ui("Countdown", [hud.rect((760, 60), (0, 78), (0.5, 0), pivot=(0.5, 0)),
                             hud.label(size=40, color=MOCHA)]),
    ]


def coin_anim():
    """Where a claim's coins burst from: the middle of the screen, over the page."""
    return hud.ui("CoinAnim", [hud.rect((10, 10))])


def day_card(day, pos, size, last=False):
    """Day `day` (from 1); the code switches its picture to the active one when it is today or
    signed, and shows the parts that fit its state."""
    w, h = size
    card = "Icon/Ui/PanelWide" if last else "Icon/Ui/Panel"
    icon = 130 if last else 104
    light = hud.ui("Light", [hud.rect((w + 40, h + 40)), hud.image("Icon/Ui/Glow7" if last else "Icon/Ui/Glow",
                                                                   raycast=False)], [
        hud.ui("Claim", [hud.rect((190, 70), (0, 20), (0.5, 0)), hud.image("Icon/Ui/Pill", GREEN, raycast=False)],
               [hud.ui("Label", [hud.rect((170, 56)), hud.label(term="btn/receive", size=36)])]),
    ], active=False)
    reward_pos = (60, -4) if last else (0, -64)
    children = [
        light,
        hud.ui("Day", [hud.rect((w - 30, 56), (0, -16), (0.5, 1), pivot=(0.5, 1)),
                       hud.label(size=38, color=hud.INK)]),
        hud.ui("Icon", [hud.rect((icon, icon), (-110, -4) if last else (0, 14)), hud.image("Icon/Coin", raycast=False)]),
        hud.ui("Reward", [hud.rect((200, 64), reward_pos)], [
            hud.ui("Text", [hud.rect((200, 64)), hud.label(size=60 if last else 46, color=hud.INK)])]),
        hud.ui("SignIn", [hud.stretch(), hud.image(color=hud.CLEAR), {"type": "Button"}]),
        hud.ui("Done", [hud.stretch(), hud.image(card, VEIL, raycast=False)], [
            hud.ui("Check", [hud.rect((110, 110)), hud.image("Icon/Ui/Check", raycast=False)])], active=False),
        hud.ui("Reissue", [hud.stretch()], [
            hud.ui("Veil", [hud.stretch(), hud.image(card, VEIL, raycast=False)]),
            # on the card's lower edge
            pill_button("AdBtn", "btn/reissue", BLUE, hud.rect((244, 84), (0, 10), (0.5, 0)), icon="Icon/Ad",
                        ad=True, active=True),
        ], active=False),
    ]
    if last:
        children.append(hud.ui("Tip", [hud.rect((w, 60), (0, -14), (0.5, 0), pivot=(0.5, 1)),
                                       hud.label(term="signIn/tip", size=34, color=RED)], active=False))
    return hud.ui(f"Day{day}", [hud.rect(size, pos, (0.5, 1), pivot=(0.5, 1)), hud.image(card, PAPER)],
                  children)


def sign_in_body():
    cards = []
    for i in range(6):
        column, row = i % 3, i // 3
        x = (column - 1) * (CARD[0] + CARD_GAP)
        cards.append(day_card(i + 1, (x, -row * (CARD[1] + CARD_GAP)), CARD))
    cards.append(day_card(7, (0, -2 * (CARD[1] + CARD_GAP)), (3 * CARD[0] + 2 * CARD_GAP, 230), last=True))
    return [hud.ui("Days", [hud.rect((3 * CARD[0] + 2 * CARD_GAP, 900), (0, -300), (0.5, 1), pivot=(0.5, 1))],
                   cards)]


def templates():
    return {"Ui/MissionItem": mission_item()}
