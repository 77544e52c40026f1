"""The window itself and the ways out of the fight."""

from e2e.harness import BLUE, RED, GameTestCase


class WindowTest(GameTestCase):
    def enter_fight(self, game):
        game.to_character_select()
        game.click(500, 577)
        # Both torsos at their start positions.
        game.wait_pixels({(227, 500): BLUE, (727, 500): RED})

    def test_window_is_1000_by_700_and_titled(self):
        game = self.start_game()
        self.assertEqual(game.geometry()[2:], (1000, 700))
        self.assertEqual(game.title(), "Punching Game")

    def test_escape_in_the_fight_exits_with_status_0(self):
        game = self.start_game()
        self.enter_fight(game)
        game.key("Escape")
        self.assertEqual(game.wait_exit(), 0)

    def test_close_request_in_the_fight_exits_with_status_0(self):
        game = self.start_game()
        self.enter_fight(game)
        game.close()
        self.assertEqual(game.wait_exit(), 0)
