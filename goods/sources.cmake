list(APPEND MIRVAL_CORE_SOURCES
    goods/GoodsOps.cpp
    goods/SortPositions.cpp
    goods/FindPosition.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    goods/TFNewPoz.cpp
    goods/TFRedPoz.cpp
    goods/GoodsCommands.cpp
    goods/SearchCommands.cpp
)
