"""The string table generator's output, messages and exit codes."""

import subprocess

import pytest

FAILURE = 255
COLUMNS = "Key (do not touch),Default,Translation\r\n"
HEADER = "QVX_StringsGenerated.h"
SOURCE = "QVX_StringsGenerated.cpp"


@pytest.fixture
def stringgen(bin_dir, tmp_path):
    """Runs stringgen in tmp_path, where `table` is written as table.csv, and gives its exit code and message."""

    def run(*arguments, table=None):
        if table is not None:
            (tmp_path / "table.csv").write_bytes(table.encode())
        result = subprocess.run([bin_dir / "stringgen", *arguments], cwd=tmp_path, capture_output=True, text=True)
        return result.returncode, result.stdout

    return run


def test_writes_the_keys_and_texts_byte_for_byte(stringgen, tmp_path):
    table = "\ufeff" + COLUMNS + 'FIRST, padded ,ignored\r\nSECOND,"a, ""b""\nc"'

    assert stringgen("table.csv", table=table) == (0, "")

    assert (tmp_path / HEADER).read_bytes().decode() == (
        "#pragma once\n#include <cstdint>\n#include <array>\n#include <unordered_map>\n#include <string>\n\n"
        "enum class Tr : uint32_t\n{\n    FIRST,\n\tSECOND,\n\tMAX_STRING_COUNT\n};\n\n"
        "struct QVX_DefaultStrings\n{\n"
        "    static std::array<const char*, static_cast<uint32_t>(Tr::MAX_STRING_COUNT)> Default;\n"
        "    static std::unordered_map<std::string, Tr> KeyMapping;\n};\n"
    )
    assert (tmp_path / SOURCE).read_bytes().decode() == (
        '#include "QVX_StringsGenerated.h"\n'
        "std::array<const char*, static_cast<uint32_t>(Tr::MAX_STRING_COUNT)> QVX_DefaultStrings::Default =\n"
        '{\n    R"( padded )",\n\tR"(a, "b"\nc)",\n\t\n};\n'
        "\nstd::unordered_map<std::string, Tr> QVX_DefaultStrings::KeyMapping =\n"
        '{\n\t{"FIRST", Tr::FIRST},\n\t{"SECOND", Tr::SECOND},\n\n};\n'
    )


@pytest.mark.parametrize(
    ("table", "message"),
    [
        (None, 'Error: Failed to open "table.csv".'),
        ("", "Wrong amount of columns."),
        ("a,b,c,d\nKEY,text,,\n", "Wrong amount of columns."),
        (COLUMNS, "Error: The table has no data rows."),
        (COLUMNS + "KEY,text,\n\n", "Error: Row 3: a key and a default text are needed."),
        (COLUMNS + "TWO WORDS,text,\n", 'Error: Row 2: the key "TWO WORDS" is no identifier.'),
        (COLUMNS + "2ND,text,\n", 'Error: Row 2: the key "2ND" is no identifier.'),
        (COLUMNS + "KEY,text,\nclass,text,\n", 'Error: Row 3: the key "class" is a word of C++.'),
        (COLUMNS + "new,text,\n", 'Error: Row 2: the key "new" is a word of C++.'),
        (COLUMNS + "and,text,\n", 'Error: Row 2: the key "and" is a word of C++.'),
        (COLUMNS + "KEY,one,\nKEY,two,\n", 'Error: Row 3: the key "KEY" is already in use.'),
        (COLUMNS + 'KEY,say "(this)",\n', 'Error: Row 2: the text of "KEY" must not hold )".'),
    ],
)
def test_a_rejected_table_fails_and_leaves_no_stale_source(stringgen, tmp_path, table, message):
    outputs = [tmp_path / HEADER, tmp_path / SOURCE]
    for output in outputs:
        output.write_text("stale")

    assert stringgen("table.csv", table=table) == (FAILURE, message + "\n")
    assert [output.read_text() for output in outputs] == ["", ""]


def test_needs_an_argument(stringgen):
    assert stringgen() == (FAILURE, "Please provide a csv file.\n")


@pytest.mark.parametrize(
    ("target", "message"),
    [("/", "Failed to create source files.\n"), ("/dev/full", "Error: Failed to write source files.\n")],
)
def test_fails_when_it_cannot_write(stringgen, tmp_path, target, message):
    (tmp_path / SOURCE).symlink_to(target)

    assert stringgen("table.csv", table=COLUMNS + "KEY,text,\n") == (FAILURE, message)
