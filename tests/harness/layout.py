# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Where things are on the game's screens and what colour they are, as the tests sample them:
in window pixels of the 1000 x 700 scene, colours as (r, g, b)."""

TITLE = "Punching Game"

# -- colours ---------------------------------------------------------------------------------
MENU_BACKGROUND = (25, 25, 25)
MENU_BUTTON = (60, 60, 60)
MENU_BUTTON_HOVER = (90, 90, 90)
SELECT_BACKGROUND = (15, 15, 25)
SKIN = (240, 190, 140)
BLUE = (30, 110, 220)
DARK_BLUE = (50, 50, 120)
RED = (220, 50, 50)
DARK_RED = (120, 30, 30)
BLUE_BUTTON_HOVER = (50, 140, 240)
RED_BUTTON_HOVER = (240, 70, 70)
FIGHT_BUTTON = (40, 200, 80)
FIGHT_BUTTON_HOVER = (60, 230, 100)
BAR_FILL = (50, 220, 80)
BAR_BACKGROUND = (50, 50, 50)
BLACK = (0, 0, 0)  # the fight without its arena picture

# -- every screen ----------------------------------------------------------------------------
# Where the pointer rests, inside the window and away from every button: with no window manager
# the keyboard goes to the window under the pointer.
POINTER_REST = (990, 690)
# A corner that shows each screen's background.
CORNER = (10, 10)

# -- main menu -------------------------------------------------------------------------------
# The LOCAL FIGHT button (left, top, right, bottom): its label is the font's.
MENU_LOCAL_FIGHT_BOX = (350, 280, 650, 340)
# Each button: a pixel of it clear of its label, its hover and resting colours.
MENU_BUTTONS = {
    "localFightButton": ((355, 285), MENU_BUTTON_HOVER, MENU_BUTTON),
    "onlineFightButton": ((355, 365), MENU_BUTTON_HOVER, MENU_BUTTON),
    "exitButton": ((355, 445), MENU_BUTTON_HOVER, MENU_BUTTON),
}

# -- character select ------------------------------------------------------------------------
# A point on each button, clear of its label's edges.
CHOOSE_P1 = (210, 392)
CHOOSE_P2 = (780, 392)
FIGHT = (500, 577)
# Each button: a pixel of it clear of its label, its hover and resting colours.
SELECT_BUTTONS = {
    "player1Button": ((105, 365), BLUE_BUTTON_HOVER, BLUE),
    "player2Button": ((675, 365), RED_BUTTON_HOVER, RED),
    "fightButton": ((370, 545), FIGHT_BUTTON_HOVER, FIGHT_BUTTON),
}
# Points inside the left preview circle (centre (250, 250), radius 70): the centre and four
# near the rim, where a picture that isn't cut to its centre square would show its margins.
LEFT_PREVIEW = [(250, 250), (184, 250), (316, 250), (250, 184), (250, 316)]
RIGHT_PREVIEW = [(820, 250), (754, 250), (886, 250), (820, 184), (820, 316)]

# -- fight -----------------------------------------------------------------------------------
# A pixel of each torso when the fight starts, the fighters at x 200 and 700.
TORSOS_AT_START = {(227, 500): BLUE, (727, 500): RED}
# Below both arms and above the part of the legs that shows: only the torsos cross this row.
TORSO_ROW = 540
TORSO_WIDTH = 55
# Crosses both legs of both fighters and nothing else.
LEG_ROW = 570
# The health bars: their row, length and left ends.
BAR_ROW = 52
BAR_WIDTH = 300
PLAYER1_BAR = 80
PLAYER2_BAR = 620
# The same points as the previews' for player 1's head (centre (227.5, 460), radius 25).
PLAYER1_HEAD = [(227, 460), (205, 460), (249, 460), (227, 439), (227, 481)]
PLAYER2_HEAD = [(727, 460), (705, 460), (749, 460)]
# Where a right-facing extended arm crosses, from the torso's left edge: clear of the resting
# arm, the head and the fist.
PUNCH_ARM = (75, 488)


def button_colours(buttons, lit=None):
    """What a screen's `buttons` (MENU_BUTTONS, SELECT_BUTTONS) show at their pixels, (x, y) ->
    colour: the one named `lit` in its hover colour, the others resting."""
    return {probe: hover if name == lit else resting
            for name, (probe, hover, resting) in buttons.items()}
