"""The ad scheduler with its network adapter, and the overlay canvas above the HUD where the
simulated network plays its ads: the full-screen card (a countdown, then a close button; a skip
button on rewarded ads) and the banner strip at the bottom."""

INK = "#4A2F27FF"
CANVAS = "AdsManager/AdCanvas"
CARD = CANVAS + "/Card"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min),
         "anchorMax": list(anchor_max or anchor_min), "anchoredPosition": list(pos),
         "sizeOffset": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(sprite=None, color="#FFFFFFFF"):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    return i


def label(size, color=INK, term=None, text=""):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": "MiddleCenter"}
    if term:
        t["term"] = term
    return t


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def card():
    """Covers the whole screen, so no press reaches the game while an ad plays."""
    top_right = dict(anchor_min=(1, 1), pos=(-50, -60), size=(140, 140), pivot=(1, 1))
    panel = node("Panel", [rect(size=(880, 1240)), image("Icon/Ui/Panel")], [
        node("Title", [rect((0.5, 1), pos=(0, -70), size=(760, 90), pivot=(0.5, 1)),
                       label(52, "#9A6445FF", term="ad/title")]),
        node("Picture", [rect(pos=(0, 90), size=(560, 560)), image("Icon/Coffee")]),
        node("Brand", [rect(pos=(0, -300), size=(780, 130)), label(92, term="App_Name")]),
        node("Unit", [rect((0.5, 0), pos=(0, 50), size=(780, 50), pivot=(0.5, 0)),
                      label(28, "#9AA3AEFF")]),
    ])
    countdown = node("Countdown", [rect(**top_right), image("Icon/Ui/Ring")], [
        node("Seconds", [rect(anchor_min=(0, 0), anchor_max=(1, 1)), label(60, "#FFFFFFFF")])])
    close = node("Close", [rect(**top_right), image("Icon/Close"), {"type": "Button"}],
                 active=False)
    skip = node("Skip", [rect((0, 1), pos=(50, -70), size=(240, 120), pivot=(0, 1)),
                         image("Icon/Ui/ButtonWide", "#FFFFFFCC"), {"type": "Button"}], [
        node("Label", [rect(anchor_min=(0, 0), anchor_max=(1, 1)), label(44, term="btn/skip")])],
        active=False)
    return node("Card", [rect((0, 0), (1, 1)), image(color="#1B120EEB")],
                [panel, countdown, close, skip], active=False)


def banner():
    """A strip across the bottom of the screen at a height that suits a phone."""
    return node("Banner", [rect((0, 0), (1, 0), size=(0, 150), pivot=(0.5, 0)),
                           image(color="#FFFBF3FF")], [
        node("Icon", [rect((0, 0.5), pos=(30, 0), size=(110, 110), pivot=(0, 0.5)), image("Icon/Ad")]),
        node("Brand", [rect((0, 0), (1, 1), pos=(60, 0), size=(-180, 0)), label(56, term="App_Name")]),
    ], active=False)


def ads():
    """The scheduler's node, kept across scene loads with everything under it."""
    overlay = {"type": "AdOverlay", "card": CARD, "countdown": CARD + "/Countdown",
               "countdownText": CARD + "/Countdown/Seconds", "closeButton": CARD + "/Close",
               "skipButton": CARD + "/Skip", "unitText": CARD + "/Panel/Unit",
               "banner": CANVAS + "/Banner"}
    canvas = node("AdCanvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "mode": "ScreenOverlay", "sortOrder": 100, "referenceResolution": [1080, 1920]},
        overlay], [card(), banner()])
    return node("AdsManager", [{"type": "AdsManager", "adNetwork": "AdsManager", "isNotAd": True},
                               {"type": "AdNetworkManager"}], [canvas])
