"""The bonus events and the magnets: the manager's node, and what the HUD's offer page and magnet
page hold between their title and close button.

- "RandomEvents": a scene root at the origin; bonus objects pop up as its children. Its offer
  page is "Canvas/EventDetail"; its badges go under "Canvas/Hud/EventStates".
- Both pages show a picture ("Icon"), a line of text ("Describe") and a rewarded-ad button
  ("AdBtn", with its "AdLoad" spinner) that watches an ad for the reward.
"""

INK = "#4A2F27FF"
BUTTON = "#5CC26AFF"


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeOffset": list(size)}


def picture(name, sprite, size, pos, raycast=False):
    image = {"type": "Image", "sprite": sprite}
    if not raycast:
        image["raycastTarget"] = False
    return {"name": name, "components": [rect(size, pos), image]}


def describe(term, pos):
    return {"name": "Describe", "components": [
        rect((760, 170), pos),
        {"type": "Text", "term": term, "fontSize": 44, "color": INK, "alignment": "MiddleCenter",
         "bestFit": True, "minSize": 26, "wrap": True}]}


def ad_button(pos):
    """A green button that watches a rewarded ad: the ad mark, "Get", and the spinner that shows
    while no ad is ready."""
    return {"name": "AdBtn", "components": [
        rect((480, 150), pos), {"type": "Image", "sprite": "Icon/Ui/ButtonWide", "color": BUTTON},
        {"type": "Button"}, {"type": "AdButtonStatus"}], "children": [
        picture("Ad", "Icon/Ad", (96, 96), (-150, 4)),
        {"name": "Label", "components": [
            rect((250, 110), (50, 4)),
            {"type": "Text", "term": "btn/get", "fontSize": 60, "color": "#FFFFFFFF",
             "alignment": "MiddleCenter", "bestFit": True, "minSize": 30, "wrap": False}]},
        {"name": "AdLoad", "active": False, "components": [
            rect((100, 100), (-150, 4)),
            {"type": "Image", "sprite": "Icon/Ui/Spinner", "raycastTarget": False}]},
    ]}


def event_page_body():
    """The offer: the event's picture and description, set when the page opens."""
    return [picture("Icon", "Icon/RandomEvent/bg_DoubleTime", (360, 360), (0, 70)),
            describe("event/describe/DoubleTime", (0, -210)),
            ad_button((0, -385))]


def magnet_page_body():
    return [picture("Icon", "Icon/Magnet", (300, 300), (0, 60)),
            describe("magnet/describe", (0, -180)),
            ad_button((0, -345))]


def random_events():
    return {"name": "RandomEvents", "components": [
        {"type": "RandomEvents", "eventDetail": "Canvas/EventDetail",
         "eventStates": "Canvas/Hud/EventStates"}]}
