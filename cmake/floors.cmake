# The program core, floor by floor. Each library names the files it owns and
# the libraries it may use; a library may include the headers of its own files
# and of every library it reaches through its links, and nothing else. The
# build creates the libraries from this table and the floor check
# (check_floors.cmake) holds every include of the core against it.
#
#   ground      datafile, screen
#   catalogue   catalogue
#   readers     search_readers, flaws_readers
#   screens     chart_bitmap, state (the program-state record), shell (messages,
#               information pages, settings), export, flaws_screens,
#               search_screens, views, pages
#   top         program (start-up, front page, main loop, dispatch)
#
# One folder holds one library, so the graph of folders is the graph of
# libraries and has no cycle either.

set(VELMORA_LIBRARIES)
macro(velmora_library name)
  cmake_parse_arguments(_lib "" "" "FILES;LINKS" ${ARGN})
  list(APPEND VELMORA_LIBRARIES ${name})
  set(VELMORA_${name}_FILES ${_lib_FILES})
  set(VELMORA_${name}_LINKS ${_lib_LINKS})
endmacro()

# --- ground -------------------------------------------------------------------
velmora_library(datafile
  FILES datafile/container_format.h datafile/cp865.h datafile/cp865.cpp datafile/data_state.h
        datafile/datafile.h datafile/datafile.cpp datafile/picture.h datafile/picture.cpp
        datafile/text_util.h datafile/text_util.cpp)
velmora_library(screen
  FILES screen/framebuffer.h screen/platform.h screen/key_codes.h screen/kit_state.h screen/kit.h screen/kit.cpp
        screen/stamp_picture.h screen/stamp_picture.cpp
  LINKS datafile)

# --- catalogue ------------------------------------------------------------------
velmora_library(catalogue
  FILES catalogue/catalogue_state.h catalogue/catalogue_table.h catalogue/catalogue_table.cpp
        catalogue/catalogue.h catalogue/catalogue.cpp
        catalogue/plate_notation.h catalogue/plate_notation.cpp catalogue/status_marks.h catalogue/status_marks.cpp
  LINKS datafile)

# --- readers --------------------------------------------------------------------
velmora_library(search_readers
  FILES search/search_state.h search/value_data.h search/value_data.cpp
        search/search_engine.h search/search_engine.cpp search/search_parts.h search/value_data_rules.h
        search/frame_moves.h search/frame_moves.cpp search/two_coloured_state.h
        search/two_coloured_reader.h search/two_coloured_reader.cpp
        search/two_coloured_engine.h search/two_coloured_engine.cpp
  LINKS catalogue)
velmora_library(flaws_readers
  FILES flaws/flaw_state.h flaws/position_table.h flaws/position_table.cpp
        flaws/flaw_record.h flaws/flaw_record.cpp flaws/flaw_number.h flaws/flaw_number.cpp
  LINKS search_readers catalogue)

# --- screens --------------------------------------------------------------------
velmora_library(chart_bitmap
  FILES export/bitmap/chart_bitmap.h export/bitmap/chart_bitmap.cpp
  LINKS screen)
velmora_library(state
  FILES app/state/state.h app/state/shell_state.h app/state/screen_codes.h app/state/view_state.h
        app/state/page_state.h app/state/chart_state.h app/state/composite_state.h
  LINKS search_readers flaws_readers chart_bitmap)
velmora_library(shell
  FILES app/shell/messages.h app/shell/messages.cpp
        app/shell/info_pages.h app/shell/info_pages.cpp
        app/shell/screens.h app/shell/screens.cpp app/shell/settings.h app/shell/settings.cpp
  LINKS state)
velmora_library(export
  FILES export/chart_page.h export/chart_page.cpp export/chart_text.h export/chart_text.cpp
        export/chart_layout.h export/chart_flaw.h export/chart_flaw.cpp
        export/printing_chart.h export/printing_chart.cpp export/flaw_chart.h export/flaw_chart.cpp
  LINKS shell)
velmora_library(flaws_screens
  FILES flaws/screens/entry_field.h flaws/screens/entry_field.cpp
        flaws/screens/flaw_drawing.h flaws/screens/flaw_drawing.cpp
        flaws/screens/flaw_list.h flaws/screens/flaw_list.cpp
        flaws/screens/printing_information.h flaws/screens/printing_information.cpp
        flaws/screens/composite_screen.h flaws/screens/composite_screen.cpp
        flaws/screens/flaw_list_keys.h flaws/screens/flaw_list_keys.cpp
        flaws/screens/oval_frame_flaws.h flaws/screens/oval_frame_flaws.cpp
        flaws/screens/oval_frame_flaw_keys.h flaws/screens/oval_frame_flaw_keys.cpp
        flaws/screens/frame_setting_screen.h flaws/screens/frame_setting_screen.cpp
  LINKS export shell)
velmora_library(search_screens
  FILES search/screens/result_list.h search/screens/result_list.cpp
        search/screens/search_screen.h search/screens/search_screen.cpp
        search/screens/search_variant.h search/screens/two_coloured_data.h search/screens/two_coloured_data.cpp
        search/screens/two_coloured_search.h search/screens/two_coloured_search.cpp
        search/screens/two_coloured_screen.h search/screens/two_coloured_screen.cpp
  LINKS shell)
velmora_library(views
  FILES views/printing_view.h views/printing_view.cpp views/sheet_grid.h views/sheet_grid.cpp
        views/two_coloured_view.h views/two_coloured_view.cpp views/two_coloured_chart.h views/two_coloured_chart.cpp
  LINKS search_screens flaws_screens export shell)

velmora_library(pages
  FILES pages/type_pages.h pages/type_pages.cpp
  LINKS flaws_screens shell)

# --- top ------------------------------------------------------------------------
velmora_library(program
  FILES app/program.h app/program.cpp app/front_page.h app/front_page.cpp
  LINKS pages views search_screens flaws_screens export shell)
