# The factory sound library is synthesised, not stored: scripts/make_factory.py writes it into
# build/factory (whole, again, whenever the script changes); scripts/install.sh copies it to the
# user's Factory sound folder. The stamp is written last, so an interrupted run is redone.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KORVANTI_FACTORY_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/scripts/make_factory.py)
set(KORVANTI_FACTORY_DIR ${CMAKE_BINARY_DIR}/factory)
set(korvanti_factory_stamp ${CMAKE_BINARY_DIR}/factory.stamp)

add_custom_command(
    OUTPUT ${korvanti_factory_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${KORVANTI_FACTORY_DIR} ${korvanti_factory_stamp}
    COMMAND ${Python3_EXECUTABLE} ${KORVANTI_FACTORY_SCRIPT} ${KORVANTI_FACTORY_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${korvanti_factory_stamp}
    DEPENDS ${KORVANTI_FACTORY_SCRIPT}
    COMMENT "Synthesising the factory sound library"
    VERBATIM)
add_custom_target(KorvantiFactory ALL DEPENDS ${korvanti_factory_stamp})
