list(APPEND MIRVAL_CORE_SOURCES
    goods/GoodsOps.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    goods/TFNewPoz.cpp
    goods/GoodsCommands.cpp
)
