// The countries of the phone input: two-letter code and dialling code. Names come from Intl in Portuguese
// and flags from the regional-indicator symbols, so the table holds only what Intl cannot tell.
const CODIGOS =
  'BR55 PT351 US1 AR54 PY595 UY598 CL56 CO57 MX52 ES34 ' +
  'AF93 ZA27 AL355 DE49 AD376 AO244 AG1 SA966 DZ213 AM374 AW297 AU61 AT43 AZ994 BS1 BH973 BD880 BB1 BE32 BZ501 ' +
  'BJ229 BM1 BY375 BO591 BA387 BW267 BN673 BG359 BF226 BI257 BT975 CV238 CM237 KH855 CA1 QA974 KZ7 TD235 CN86 CY357 ' +
  'SG65 KM269 CG242 CD243 KP850 KR82 CI225 CR506 HR385 CU53 DK45 DJ253 DM1 EG20 SV503 AE971 EC593 ER291 SK421 ' +
  'SI386 EE372 SZ268 ET251 FJ679 PH63 FI358 FR33 GA241 GM220 GH233 GE995 GI350 GD1 GR30 GL299 GU1 GT502 GY592 ' +
  'GN224 GQ240 GW245 HT509 HN504 HK852 HU36 YE967 KY1 FO298 MV960 MH692 SB677 IN91 ID62 IR98 IQ964 IE353 IS354 ' +
  'IL972 IT39 JM1 JP81 JO962 KW965 LA856 LS266 LV371 LB961 LR231 LY218 LI423 LT370 LU352 MO853 MK389 MG261 MY60 MW265 ' +
  'ML223 MT356 MA212 MU230 MR222 FM691 MZ258 MD373 MC377 MN976 ME382 MM95 NA264 NR674 NP977 NI505 NE227 NG234 NO47 ' +
  'NC687 NZ64 OM968 NL31 PW680 PS970 PA507 PG675 PK92 PE51 PF689 PL48 PR1 KE254 KG996 GB44 CF236 DO1 CZ420 ' +
  'RO40 RW250 RU7 WS685 SM378 LC1 KN1 ST239 VC1 SN221 SL232 RS381 SC248 SY963 SO252 LK94 SD249 SS211 SE46 CH41 ' +
  'SR597 TJ992 TH66 TW886 TZ255 TL670 TG228 TO676 TT1 TN216 TM993 TR90 TV688 UA380 UG256 UZ998 VU678 VA39 VE58 VN84 ' +
  'ZM260 ZW263 XK383 TC1';

export interface Pais {
  sigla: string;
  codigo: string;
  nome: string;
  bandeira: string;
}

const nomes = new Intl.DisplayNames(['pt-BR'], { type: 'region' });
const bandeira = (sigla: string) => String.fromCodePoint(...[...sigla].map((l) => 0x1f1e6 + l.charCodeAt(0) - 65));
const lidos: Pais[] = CODIGOS.split(' ').map((par) => {
  const sigla = par.slice(0, 2);
  return { sigla, codigo: par.slice(2), nome: nomes.of(sigla) ?? sigla, bandeira: bandeira(sigla) };
});

/** The first ten as the company's customers most often need them, then the rest by Portuguese name. */
export const PAISES: readonly Pais[] = [...lidos.slice(0, 10), ...lidos.slice(10).sort((a, b) => a.nome.localeCompare(b.nome, 'pt-BR'))];

export const BRASIL = PAISES[0]!;

/** The country whose dialling code is the longest start of the digits (a shared "+1" reads as the US). */
export function paisDoNumero(digitos: string): Pais | null {
  let melhor: Pais | null = null;
  for (const p of PAISES) if (digitos.startsWith(p.codigo) && (!melhor || p.codigo.length > melhor.codigo.length)) melhor = p;
  return melhor;
}
