import random
r = random.Random(20261215)
def mant(digits):
    s = str(r.randint(1, 9)) + ''.join(str(r.randint(0, 9)) for _ in range(digits - 1))
    p = r.randint(0, len(s))
    return (s[:p] + '.' + s[p:]) if p < len(s) else s
def field():
    k = r.random()
    sign = '-' if r.random() < 0.45 else ''
    if k < 0.15: return sign + str(r.randint(0, 12))
    if k < 0.30: return sign + str(r.randint(0, 999)) + '.' + str(r.randint(0, 9999)).zfill(r.randint(1, 4))
    if k < 0.70: return sign + mant(r.randint(1, 9)) + 'E' + str(max(-46, min(39, int(r.gauss(0, 13)))))
    if k < 0.80: return sign + mant(r.randint(1, 22)) + 'e' + str(r.randint(-60, 45))
    if k < 0.86: return sign + r.choice(['0', '0.0', '.5', '5.', '1E-45', '1.4E-45', '1E-40', '3.4E38', '3.40282347E38',
                                       '3.4028235E38', '3.40282357E38', '1.8446744E19', '1.8447E19', '0.1', '0.0625', '1E-20', '1E19', '1E20'])
    if k < 0.88: return r.choice(['', 'abc', '1..2', ' 2 ', '2E', '- 1', '+3', '1E5000', '0x10'])
    # coefficient families that make near-double roots and cancellation
    return sign + str(r.choice([1, 2, 4, 0.5, 0.25])) + ('E' + str(r.randint(-20, 20)) if r.random() < 0.5 else '')
rows = []
for i in range(20000):
    if r.random() < 0.1:
        # near-degenerate: b^2 close to 4ac
        a = r.randint(1, 1000); c = r.randint(1, 1000)
        b = (4 * a * c) ** 0.5 * (1 + r.choice([0, 1e-7, -1e-7, 1e-9, -1e-9, 1e-3]))
        row = [str(a), repr(b) if r.random() < 0.5 else '%.8g' % b, str(c)]
    else:
        row = [field(), field(), field()]
    rows.append('\t'.join(row))
open('lines.in', 'w').write('\n'.join(rows) + '\n')
open('lines_comma.in', 'w').write('\n'.join(x.replace('.', ',') for x in rows) + '\n')
