list(APPEND MIRVAL_CORE_SOURCES
    changes/ChangeKinds.cpp
    changes/History.cpp
    changes/ListChanges.cpp
    changes/RecoveryStore.cpp
    changes/RecoveryWriter.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    changes/UndoCommands.cpp
    changes/RecoveryCommands.cpp
)
