"""The managers of sound, settings and language: their nodes, sources and the page's switches."""


def audio_manager():
    """Effects voices (the pool grows at run time), the music and the building-payment loop."""
    def source(clip=None, volume=1.0, loop=False):
        s = {"type": "AudioSource", "volume": volume}
        if clip:
            s["clip"] = clip
        if loop:
            s["loop"] = True
        return s
    return {"name": "AudioManager", "components": [
        {"type": "AudioManager", "audioSource": "AudioManager/Effects",
         "background": "AudioManager/Background", "unlockSource": "AudioManager/Unlock"}],
        "children": [
            {"name": "Effects", "components": [source(), source()]},
            {"name": "Background", "components": [source("Audio/Music", 0.35, loop=True)]},
            {"name": "Unlock", "components": [source("Audio/Unlock", 0.7, loop=True)]},
        ]}


def settings_manager():
    """The page's switches and choosers, which the HUD's settings panel carries."""
    return {"name": "SettingsManager", "components": [
        {"type": "SettingsManager", "musicBtn": f"{ROWS}/Music/MusicBtn",
         "soundBtn": f"{ROWS}/Sound/SoundBtn", "vibrationBtn": f"{ROWS}/Vibration/VibrationBtn",
         "prevBtn": f"{ROWS}/Language/PrevBtn", "nextBtn": f"{ROWS}/Language/NextBtn"},
        {"type": "ComfortSettings", "joystick": "Canvas/Joystick/RemoteBg/Core",
         "sidePrevBtn": f"{ROWS}/Joystick/SidePrevBtn", "sideNextBtn": f"{ROWS}/Joystick/SideNextBtn",
         "sideText": f"{ROWS}/Joystick/SideText", "largeTextBtn": f"{ROWS}/LargeText/LargeTextBtn"}]}


def language_manager():
    """A scene root, so it can be kept when the next scene loads."""
    return {"name": "LanguageManager", "components": [{"type": "LanguageManager"}]}


INK = "#4A2F27FF"
ROW_HEIGHT = 136
ROW_GAP = 12


def rect(anchor, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeOffset": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def label(name, term, pos, size, font=54, align="MiddleLeft", anchor=(0, 0.5)):
    return {"name": name, "components": [
        rect(anchor, pos, size, pivot=(0, 0.5) if align == "MiddleLeft" else None),
        {"type": "Text", "term": term, "fontSize": font, "bestFit": True, "minSize": 28,
         "wrap": False, "alignment": align, "color": INK}]}


def switch(row_name, name):
    """A toggle drawn as a switch: the track with its knob left, and the 'on' look over it."""
    return {"name": name, "components": [
        rect((1, 0.5), (-30, 0), (200, 100), pivot=(1, 0.5)),
        {"type": "Image", "sprite": "Icon/Ui/SwitchOff"},
        {"type": "Toggle", "graphic": f"{ROWS}/{row_name}/{name}/On"}],
        "children": [{"name": "On", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [0, 0]},
            {"type": "Image", "sprite": "Icon/Ui/SwitchOn", "raycastTarget": False}]}]}


def chooser(prev, next_, text_name, term):
    """Previous / next arrows round the name of the current choice."""
    def arrow(name, sprite, x):
        return {"name": name, "components": [
            rect((1, 0.5), (x, 0), (88, 88), pivot=(1, 0.5)),
            {"type": "Image", "sprite": f"Icon/Ui/{sprite}"},
            {"type": "Button"}]}
    shown = {"name": text_name, "components": [
        rect((1, 0.5), (-122, 0), (212, 90), pivot=(1, 0.5)),
        {"type": "Text", "term": term, "fontSize": 46, "bestFit": True, "minSize": 24,
         "wrap": False, "color": INK}]}
    return [arrow(prev, "ArrowLeft", -338), shown, arrow(next_, "ArrowRight", -30)]


def row(index, name, icon, term, controls):
    """One line of the page: an icon, its label and its controls on the right."""
    y = -(index * (ROW_HEIGHT + ROW_GAP))
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, y], "sizeOffset": [-110, ROW_HEIGHT]},
        {"type": "Image", "sprite": "Icon/Ui/Pill", "color": "#F3E3CCFF", "raycastTarget": False}],
        "children": [
            {"name": "Icon", "components": [
                rect((0, 0.5), (24, 0), (104, 104), pivot=(0, 0.5)),
                {"type": "Image", "sprite": f"Icon/{icon}", "raycastTarget": False}]},
            label("Label", term, (150, 0), (260, 100)),
        ] + controls}


ROWS = "Canvas/SettingPage/Content/Rows"


def page_rows():
    """The page's rows, top to bottom, under a node "Rows" that fills the panel below its title
    band."""
    rows = [
        row(0, "Music", "Music", "setting/music", [switch("Music", "MusicBtn")]),
        row(1, "Sound", "Sound", "setting/sound", [switch("Sound", "SoundBtn")]),
        row(2, "Vibration", "Vibration", "setting/vibration", [switch("Vibration", "VibrationBtn")]),
        row(3, "Language", "Language", "language/title",
            chooser("PrevBtn", "NextBtn", "LanguageText", "language/content")),
        row(4, "Joystick", "Joystick", "setting/joystick",
            chooser("SidePrevBtn", "SideNextBtn", "SideText", "setting/joystick/Middle")),
        row(5, "LargeText", "TextSize", "setting/largeText", [switch("LargeText", "LargeTextBtn")]),
    ]
    return {"name": "Rows", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [0, -330],
         "pivot": [0.5, 1], "anchoredPosition": [0, -300]}],
        "children": rows}
