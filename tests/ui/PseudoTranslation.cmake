# Writes a translation in which every English text stands between "⟦" and "⟧".
#   cmake -DINPUT=<english.ts> -DOUTPUT=<pseudo.ts> -P PseudoTranslation.cmake
file(READ "${INPUT}" ts)
string(REGEX REPLACE "<translation>([^<]*)</translation>" "<translation>⟦\\1⟧</translation>"
       ts "${ts}")
file(WRITE "${OUTPUT}" "${ts}")
