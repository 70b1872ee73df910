# A small window that shows what the renderer draws, for checking by eye (also under Xvfb).
# Not one of the shipped executables.
add_executable(capy-render-demo ${CMAKE_SOURCE_DIR}/src/app/RenderDemo.cpp)
target_link_libraries(capy-render-demo PRIVATE capy_engine capy_backend)
target_compile_definitions(capy-render-demo PRIVATE CAPY_DEMO_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/render/data")
