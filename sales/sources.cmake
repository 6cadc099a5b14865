list(APPEND MIRVAL_CORE_SOURCES
    sales/SalesOps.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    sales/SalesCommands.cpp
    sales/TFOtchDey.cpp
)
