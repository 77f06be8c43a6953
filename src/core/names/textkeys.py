# Keys of the name finder's tables, made as the core makes them (unicode.cpp's lowerNfc): the
# simple lower-case mapping of UnicodeData.txt for every character, then NFC.
import unicodedata


class SimpleLower:
    def __init__(self, unicode_data_path):
        self.lower = {}
        with open(unicode_data_path, encoding="utf-8") as f:
            for line in f:
                fields = line.split(";")
                if fields[13]:
                    self.lower[chr(int(fields[0], 16))] = chr(int(fields[13], 16))

        self.table = str.maketrans(self.lower)

    def key(self, text):
        lowered = text.translate(self.table)
        return lowered if lowered.isascii() else unicodedata.normalize("NFC", lowered)
