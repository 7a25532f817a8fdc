# The program core, floor by floor. Each library names the files it owns and
# the libraries it may use; a library may include the headers of its own files
# and of every library it reaches through its links, and nothing else. The
# build creates the libraries from this table and the floor check
# (check_floors.cmake) holds every include of the core against it.
#
#   ground      datafile, screen
#   catalogue   catalogue
#   readers     search_readers, flaws_readers
#   screens     chart_bitmap, state (the program-state record), messages,
#               app_screens, export, flaws_screens, search_screens, views
#   top         program (start-up, main loop, dispatch)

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
  LINKS catalogue)
velmora_library(flaws_readers
  FILES flaws/flaw_state.h flaws/position_table.h flaws/position_table.cpp
        flaws/flaw_record.h flaws/flaw_record.cpp flaws/flaw_number.h flaws/flaw_number.cpp
  LINKS search_readers catalogue)

# --- screens --------------------------------------------------------------------
velmora_library(chart_bitmap
  FILES export/chart_bitmap.h export/chart_bitmap.cpp
  LINKS screen)
velmora_library(state
  FILES app/state.h app/shell_state.h app/screen_codes.h views/view_state.h pages/page_state.h
        export/chart_state.h flaws/composite_state.h
  LINKS search_readers flaws_readers chart_bitmap)
velmora_library(messages
  FILES app/messages.h app/messages.cpp
  LINKS state)
velmora_library(app_screens
  FILES app/front_page.h app/front_page.cpp app/info_pages.h app/info_pages.cpp
        app/screens.h app/screens.cpp app/settings.h app/settings.cpp
  LINKS messages)
velmora_library(export
  FILES export/chart_page.h export/chart_page.cpp export/chart_text.h export/chart_text.cpp
        export/chart_layout.h export/chart_flaw.h export/chart_flaw.cpp
        export/printing_chart.h export/printing_chart.cpp export/flaw_chart.h export/flaw_chart.cpp
  LINKS messages)
velmora_library(search_screens
  FILES search/result_list.h search/result_list.cpp search/search_screen.h search/search_screen.cpp
        search/search_variant.h search/two_coloured_data.h search/two_coloured_data.cpp
        search/two_coloured_search.h search/two_coloured_search.cpp
        search/two_coloured_screen.h search/two_coloured_screen.cpp
  LINKS app_screens)
velmora_library(flaws_screens
  FILES flaws/entry_field.h flaws/entry_field.cpp flaws/flaw_drawing.h flaws/flaw_drawing.cpp
        flaws/flaw_list.h flaws/flaw_list.cpp flaws/printing_information.h flaws/printing_information.cpp
        flaws/composite_screen.h flaws/composite_screen.cpp
        flaws/flaw_list_keys.h flaws/flaw_list_keys.cpp
        flaws/oval_frame_flaws.h flaws/oval_frame_flaws.cpp flaws/oval_frame_flaw_keys.h flaws/oval_frame_flaw_keys.cpp
        flaws/frame_setting_screen.h flaws/frame_setting_screen.cpp
  LINKS search_screens export app_screens)
velmora_library(views
  FILES views/printing_view.h views/printing_view.cpp views/sheet_grid.h views/sheet_grid.cpp
        views/two_coloured_view.h views/two_coloured_view.cpp
  LINKS search_screens flaws_screens export app_screens)

velmora_library(pages
  FILES pages/type_pages.h pages/type_pages.cpp
  LINKS flaws_screens app_screens)

# --- top ------------------------------------------------------------------------
velmora_library(program
  FILES app/program.h app/program.cpp
  LINKS pages views search_screens flaws_screens export app_screens)
