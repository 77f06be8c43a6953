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

    def key(self, text):
        return unicodedata.normalize("NFC", "".join(self.lower.get(c, c) for c in text))
