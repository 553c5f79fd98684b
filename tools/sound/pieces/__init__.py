"""The game's pieces of music: each module composes one Score."""
