list(APPEND MIRVAL_CORE_SOURCES
)
list(APPEND MIRVAL_UI_SOURCES
    sales/SalesCommands.cpp
)
