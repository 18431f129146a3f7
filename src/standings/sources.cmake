# Standings: the progress screen between questions, its score bar, one folder per standings scene
# and the podium with the results export.
list(APPEND GAME_SOURCES
  standings/block_tower/block_tower_support.cpp
  standings/block_tower/progress_team_block_tower.cpp
  standings/cross_lake/progress_team_cross_lake.cpp
  standings/gui_score_view.cpp
  standings/gui_screen_progress.cpp
  standings/podium/progress_team_podium.cpp
  standings/progress_team_data.cpp
  standings/pull_rope/progress_team_pull_rope.cpp
  standings/pull_rope/pull_rope_support.cpp
  standings/results_export.cpp)
