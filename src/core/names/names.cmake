# The name finder's tables, generated at build time from maintained data (each generator beside
# this file, Python's standard library only): Unicode from Debian's unicode-data, German words
# from the igerman98 Hunspell dictionaries, person names from the npm package @faker-js/faker
# (pinned in data/package-lock.json). Included by src/core/CMakeLists.txt; defines
# TESSARO_NAME_TABLE_SOURCES and the target tessaro_name_tables that generates them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TESSARO_NODE node DOC "Node.js, which reads the name data of @faker-js/faker")
find_program(TESSARO_NPM npm DOC "npm, which installs @faker-js/faker from its lock file")
if(NOT TESSARO_NODE OR NOT TESSARO_NPM)
    message(FATAL_ERROR "Node.js and npm are missing (Debian: nodejs npm; scripts/deps.sh installs them).")
endif()

set(names_src ${CMAKE_CURRENT_LIST_DIR})
set(names_gen ${CMAKE_CURRENT_BINARY_DIR}/tables)
set(unicode_data /usr/share/unicode/UnicodeData.txt)
set(normalization_props /usr/share/unicode/DerivedNormalizationProps.txt)
set(hunspell_bases /usr/share/hunspell/de_DE /usr/share/hunspell/de_AT /usr/share/hunspell/de_CH)
foreach(input ${unicode_data} ${normalization_props} /usr/share/hunspell/de_DE.dic)
    if(NOT EXISTS ${input})
        message(FATAL_ERROR "${input} is missing (Debian: unicode-data hunspell-de-de hunspell-de-at "
                            "hunspell-de-ch; scripts/deps.sh installs them).")
    endif()
endforeach()
set(hunspell_files)
foreach(base ${hunspell_bases})
    list(APPEND hunspell_files ${base}.dic ${base}.aff)
endforeach()
set(faker_dir ${names_gen}/faker)
file(MAKE_DIRECTORY ${names_gen} ${faker_dir})

# TESSARO_NAME_TABLES_FROM: the tables folder of another build of the same checkout
# (BUILD/src/core/names/tables), whose tables this build takes as they are instead of making
# them again: the release's Windows build and the sanitizer build of the test command take
# those of the Linux build. The generators run on the build machine, whatever the target and
# the compiler's options, so each would write the same bytes.
set(TESSARO_NAME_TABLES_FROM "" CACHE PATH "Take the name finder's tables from this folder of another build")
set(table_files unicode_tables.h unicode_tables.cpp word_table.h word_table.cpp person_table.h
                person_table.cpp english_table.h english_table.cpp name_table.h name_table.cpp)
list(TRANSFORM table_files PREPEND ${names_gen}/ OUTPUT_VARIABLE tables_here)
if(TESSARO_NAME_TABLES_FROM)
    list(TRANSFORM table_files PREPEND ${TESSARO_NAME_TABLES_FROM}/ OUTPUT_VARIABLE tables_from)
    add_custom_command(
        OUTPUT ${tables_here}
        COMMAND ${CMAKE_COMMAND} -E copy ${tables_from} ${names_gen}
        DEPENDS ${tables_from}
        COMMENT "Tables of the name finder from ${TESSARO_NAME_TABLES_FROM}"
        VERBATIM)
else()
    add_custom_command(
        OUTPUT ${names_gen}/unicode_tables.h ${names_gen}/unicode_tables.cpp
        COMMAND Python3::Interpreter ${names_src}/unicodegen.py ${names_gen}/unicode_tables.h
                ${names_gen}/unicode_tables.cpp ${unicode_data} ${normalization_props}
        DEPENDS ${names_src}/unicodegen.py ${unicode_data} ${normalization_props}
        COMMENT "Unicode tables of the name finder"
        VERBATIM)

    add_custom_command(
        OUTPUT ${names_gen}/word_table.h ${names_gen}/word_table.cpp ${names_gen}/words.bin
               ${names_gen}/person_table.h ${names_gen}/person_table.cpp
        COMMAND Python3::Interpreter ${names_src}/wordgen.py ${names_gen}/word_table.h ${names_gen}/word_table.cpp
                ${names_gen}/words.bin ${names_gen}/person_table.h ${names_gen}/person_table.cpp ${unicode_data}
                ${hunspell_bases}
        DEPENDS ${names_src}/wordgen.py ${names_src}/dafsa.py ${names_src}/textkeys.py ${unicode_data}
                ${hunspell_files}
        COMMENT "German word table of the name finder (igerman98)"
        VERBATIM)

    set(english_words /usr/share/dict/american-english-small)
    if(NOT EXISTS ${english_words})
        message(FATAL_ERROR "${english_words} is missing (Debian: wamerican-small; scripts/deps.sh installs it).")
    endif()
    set(countries /usr/share/iso-codes/json/iso_3166-1.json)
    if(NOT EXISTS ${countries})
        message(FATAL_ERROR "${countries} is missing (Debian: iso-codes; scripts/deps.sh installs it).")
    endif()
    add_custom_command(
        OUTPUT ${names_gen}/english_table.h ${names_gen}/english_table.cpp
        COMMAND Python3::Interpreter ${names_src}/englishgen.py ${names_gen}/english_table.h
                ${names_gen}/english_table.cpp ${unicode_data} ${english_words} ${countries}
        DEPENDS ${names_src}/englishgen.py ${names_src}/dafsa.py ${names_src}/textkeys.py ${unicode_data}
                ${english_words} ${countries}
        COMMENT "English word table of the name finder (SCOWL, iso-codes)"
        VERBATIM)

    # @faker-js/faker exactly as the lock file pins it, installed in the build tree; npm ci runs
    # again only when the lock file changes, so a build with it installed needs no network.

    set(faker_stamp ${faker_dir}/node_modules/@faker-js/faker/package.json)
    add_custom_command(
        OUTPUT ${faker_stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${faker_dir}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${names_src}/data/package.json
                ${names_src}/data/package-lock.json ${faker_dir}
        COMMAND ${TESSARO_NPM} ci --prefer-offline --ignore-scripts --no-audit --no-fund --loglevel=error
        COMMAND ${CMAKE_COMMAND} -E touch ${faker_stamp}
        WORKING_DIRECTORY ${names_gen}/faker
        DEPENDS ${names_src}/data/package.json ${names_src}/data/package-lock.json
        COMMENT "@faker-js/faker from the npm registry (npm ci)"
        VERBATIM)
    add_custom_command(
        OUTPUT ${names_gen}/persons.json
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${names_src}/namedump.mjs ${faker_dir}/namedump.mjs
        COMMAND ${TESSARO_NODE} ${faker_dir}/namedump.mjs ${names_gen}/persons.json
        DEPENDS ${names_src}/namedump.mjs ${faker_stamp}
        COMMENT "Person names of faker's locales"
        VERBATIM)
    add_custom_command(
        OUTPUT ${names_gen}/name_table.h ${names_gen}/name_table.cpp
        COMMAND Python3::Interpreter ${names_src}/namegen.py ${names_gen}/name_table.h ${names_gen}/name_table.cpp
                ${names_gen}/persons.json ${names_gen}/words.bin ${unicode_data}
        DEPENDS ${names_src}/namegen.py ${names_src}/dafsa.py ${names_src}/textkeys.py ${names_gen}/persons.json
                ${names_gen}/words.bin ${unicode_data}
        COMMENT "Name table of the name finder (faker)"
        VERBATIM)
endif()

set(TESSARO_NAME_TABLE_SOURCES ${tables_here})
list(FILTER TESSARO_NAME_TABLE_SOURCES INCLUDE REGEX "\\.cpp$")
add_custom_target(tessaro_name_tables DEPENDS ${tables_here})
set(TESSARO_NAMES_SOURCES ${names_src}/unicode.cpp ${names_src}/unicode.h ${names_src}/lexicon.cpp
                          ${names_src}/lexicon.h ${names_src}/namedata.cpp ${names_src}/namedata.h
                          ${names_src}/automaton.h ${TESSARO_NAME_TABLE_SOURCES})
