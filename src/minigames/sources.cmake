# Mini-games: the mini-game screen base, one folder per mini-game, and the tool tips.
list(APPEND GAME_SOURCES)
