"""The HUD canvas of "Main" (1080 x 1920 reference, portrait) and its templates.

Children of "Canvas", in drawing order (later ones on top and hit first):
- "Joystick": the touch area over the lower two thirds.
- "Hud": what F1 hides. "Wallet" top left ("Icon" where flying money lands, "Text" the "$"
  amount); the entries at the edges, each a button "Btn" over its caption "Label": "Mission"
  and "SignIn" down the left, "Setting" and "Magnet" down the right. "Mission" has a "Tip"
  marker; "Magnet" has "UseBtn" (its "Text" the count) and "GetBtn" (opens the magnet page), one
  of them shown at a time by its Magnet component. "EventStates" under "SignIn" holds the
  badges of running bonus events.
- The panels, hidden until opened. The staff panel "StaffDetail" has only "Content", low on
  the screen under the player, its frame letting touches through to the joystick. Over it the
  dimmed ones ("SignInPage", "MissionPage", "SettingPage", "MagnetDetail", and the bonus offer
  "EventDetail"): full-screen
  transparent images that darken as they open, each with "Content" (scale 0, popping to 1)
  holding the frame, "Title" and "CloseBtn".
- "MoneyAnim": where flying money icons are placed (its origin is the canvas centre).
The missions' and the sign-in's managers sit on their entries and fill their pages (see
progression.py).
"""
from level import progression
from level.events import event_page_body, magnet_page_body
from level.settings import page_rows
from level.staff import panel_body

WHITE = "#FFFFFFFF"
INK = "#4A2F27FF"
BUTTON = "#FFF3DCFF"
LABEL = "#4A2F27D0"
CLEAR = "#00000000"


def rect(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeOffset": list(size)}


def stretch():
    return rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite="", color=WHITE, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def label(text="", term="", size=40, color=WHITE, align="MiddleCenter"):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align,
         "bestFit": True, "minSize": 18, "wrap": False}
    if term:
        c["term"] = term
    return c


def ui(name, components, children=(), active=True, scale=None):
    n = {"name": name, "components": components, "children": list(children)}
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = [scale, scale, scale]
    return n


def button(name, icon, action=None, size=136, children=()):
    """A round cream button with an icon; `action` names the menu operation it runs."""
    components = [rect((size, size), anchor=(0.5, 1), pivot=(0.5, 1)), image("Icon/Ui/Button", BUTTON),
                  {"type": "Button"}]
    if action:
        components.append({"type": "MenuButton", "action": action})
    art = ui("Icon", [rect((size * 0.74, size * 0.74), (0, 4)), image(icon, raycast=False)])
    return ui(name, components, [art] + list(children))


def caption(term):
    return ui("Label", [rect((192, 54), anchor=(0.5, 0), pivot=(0.5, 0)), image("Icon/Ui/Pill", LABEL, raycast=False)],
              [ui("Text", [rect((178, 50)), label(term=term, size=38)])])


def entry(name, pos, anchor, term, buttons, extra=(), manager=None):
    """A HUD entry at an edge: its button(s) over a caption; `manager` is a component that
    owns the entry."""
    components = [rect((200, 196), pos, anchor)] + ([manager] if manager else [])
    return ui(name, components, list(buttons) + [caption(term)] + list(extra))


def wallet():
    return ui("Wallet", [rect((410, 124), (26, -34), (0, 1), pivot=(0, 1)), image("Icon/Ui/Pill", "#3A2418D8")], [
        ui("Icon", [rect((112, 112), (64, 3), (0, 0.5)), image("Icon/Coin", raycast=False)]),
        ui("Text", [rect((-140, -10), (-18, 0), (0, 0), (1, 1), pivot=(1, 0.5)),
                    label("$0", size=68, align="MiddleLeft")]),
    ])


def magnet_entry():
    count = [ui("Count", [rect((58, 58), (-10, -8), (1, 1)), image("Icon/Ui/Button", "#EB5A50FF", raycast=False)]),
             ui("Text", [rect((58, 58), (-10, -6), (1, 1)), label("0", size=36)])]
    ad = [ui("Ad", [rect((62, 62), (-12, -10), (1, 1)), image("Icon/Ad", raycast=False)])]
    magnet = entry("Magnet", (-108, -344), (1, 1), "hud/magnet", [
        button("UseBtn", "Icon/Magnet", children=count) | {"active": False},
        button("GetBtn", "Icon/Magnet", children=ad),
    ])
    magnet["components"].append({"type": "Magnet", "adBtn": "Canvas/MagnetDetail/Content/AdBtn"})
    return magnet


def hud_entries():
    tip = ui("Tip", [rect((44, 44), (-36, -14), (1, 1)), image("Icon/Ui/Button", "#EB5A50FF", raycast=False)],
             active=False)
    return [
        wallet(),
        entry("Mission", (108, -290), (0, 1), "hud/mission", [button("Btn", "Icon/Missions")], [tip],
              progression.mission_manager()),
        entry("SignIn", (108, -510), (0, 1), "hud/signIn", [button("Btn", "Icon/SignIn")],
              manager=progression.sign_in_manager()),
        entry("Setting", (-108, -124), (1, 1), "hud/setting",
              [button("Btn", "Icon/Settings", "OpenSettingDetail")]),
        magnet_entry(),
        ui("EventStates", [rect((300, 110), (26, -640), (0, 1), pivot=(0, 1))]),
    ]


def page(name, term, close_action, size, sprite, body=(), over=()):
    """A dimmed panel: a transparent full-screen image that darkens as "Content" pops in.
    `body` (the panel's own nodes) goes into "Content" between the title and the close button,
    which stays on top; `over` goes on top of "Content", unscaled by its pop. Without a
    `close_action` the panel's owner binds the close button."""
    title = ui("Title", [rect((size[0] - 260, 150), (0, -95), (0.5, 1), pivot=(0.5, 1)), label(term=term, size=64)])
    close_components = [rect((124, 124), (-34, -34), (1, 1)), image("Icon/Close"), {"type": "Button"}]
    if close_action:
        close_components.append({"type": "MenuButton", "action": close_action})
    close = ui("CloseBtn", close_components)
    content = ui("Content", [rect(size), image(sprite)], [title] + list(body) + [close], scale=0)
    return ui(name, [stretch(), image(color=CLEAR)], [content] + list(over), active=False)


def staff_detail(body=()):
    """The staff panel; `body` goes into "Content" after the title. Its frame lets touches through
    to the joystick: only what is built on it takes them."""
    title = ui("Title", [rect((700, 100), (0, -52), (0.5, 1), pivot=(0.5, 1)), label(term="staff/title/waiter", size=60)])
    content = ui("Content", [rect((1000, 930), (0, 480), (0.5, 0)), image("Icon/Ui/PageWide", raycast=False)],
                 [title] + list(body), scale=0)
    return ui("StaffDetail", [stretch()], [content], active=False)


def joystick():
    """The touch area over the lower two thirds: a touch anywhere brings the base under it."""
    knob = ui("Core", [{"type": "RectTransform", "sizeOffset": [130, 130]},
                       image("Icon/Ui/JoystickKnob", "#FFFFFF00"), {"type": "DragController"}])
    base = ui("RemoteBg", [rect((300, 300), (0, 340), (0.5, 0)), image("Icon/Ui/JoystickBase", "#FFFFFF00")],
              [knob])
    return ui("Joystick", [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.6667], "sizeOffset": [0, 0],
         "pivot": [0.5, 0]},
        image(color="#FFFFFF00"),
        {"type": "DragBgController"},
        {"type": "JoystickKeys", "drag": "Canvas/Joystick/RemoteBg/Core"}], [base])


def hud():
    panels = [
        staff_detail(panel_body()),
        page("SignInPage", "signIn/title", "CloseSignInPage", (960, 1280), "Icon/Ui/PageTall",
             progression.sign_in_body()),
        page("MissionPage", "mission/title", "CloseMissionDetail", (960, 1280), "Icon/Ui/PageTall",
             progression.mission_body(), [progression.coin_anim()]),
        page("SettingPage", "setting/title", "CloseSettingDetail", (960, 1280), "Icon/Ui/PageTall",
             [page_rows()]),
        page("MagnetDetail", "magnet/title", "CloseMagnetDetail", (900, 900), "Icon/Ui/PageSquare",
             magnet_page_body()),
        page("EventDetail", "event/title/DoubleTime", None, (900, 1000), "Icon/Ui/PageSquare",
             event_page_body()),
    ]
    manager = {"type": "MenuManager",
               "signInPage": "Canvas/SignInPage", "missionPage": "Canvas/MissionPage",
               "settingPage": "Canvas/SettingPage", "staffDetail": "Canvas/StaffDetail",
               "magnetDetail": "Canvas/MagnetDetail", "drag": "Canvas/Joystick",
               "touch": "Canvas/Joystick/RemoteBg/Core", "moneyPrefab": "Resources/Ui/MoneyIcon",
               "canvas": "Canvas", "assetMoneyIcon": "Canvas/Hud/Wallet/Icon",
               "moneyAnimContent": "Canvas/MoneyAnim", "moneyText": "Canvas/Hud/Wallet/Text",
               "hideList": ["Canvas/Hud"]}
    return ui("Canvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "mode": "ScreenOverlay", "referenceResolution": [1080, 1920]},
        manager,
    ], [joystick(), ui("Hud", [stretch()], hud_entries())] + panels + [ui("MoneyAnim", [stretch()])])


def money_icon():
    return ui("MoneyIcon", [rect((84, 84)), image("Icon/Coin", raycast=False)])


def event_state_item():
    """A random event's HUD badge; "Content" waits off to the left until it slides in."""
    return ui("EventStateItem", [rect((300, 110)), {"type": "EventState"}], [
        ui("Content", [rect((300, 110), (-500, 0)), image("Icon/Ui/Pill", "#3A2418D8", raycast=False)], [
            ui("Icon", [rect((96, 96), (54, 0), (0, 0.5)), image("Icon/RandomEvent/state_DoubleTime", raycast=False)]),
            ui("Countdown", [rect((-120, 0), (-14, 0), (0, 0), (1, 1), pivot=(1, 0.5)),
                             label("01:20", size=54, align="MiddleLeft")]),
        ]),
    ])


def templates():
    return {"Ui/MoneyIcon": money_icon(), "Ui/EventStateItem": event_state_item()}
