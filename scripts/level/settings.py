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
    return {"name": "SettingsManager", "components": [{"type": "SettingsManager"}]}


def language_manager():
    """A scene root, so it can be kept when the next scene loads."""
    return {"name": "LanguageManager", "components": [{"type": "LanguageManager"}]}
