/*
 * Writes a non-negative int as binary text.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
void fun(int x, char *s)
{
    char t[40];
    int n = 0, i;
    /* The body runs before the test so that 0 still yields one digit. */
    do
    {
        t[n++] = x % 2 + '0';
        x /= 2;
    } while (x > 0);
    /* Digits arrive lowest first, so 10 is collected as 0101 and copied back reversed as 1010. */
    for (i = 0; i < n; i++)
        s[i] = t[n - 1 - i];
    s[n] = '\0';
}

int main(void)
{
    int a[4] = {10, 0, 255, 1000};
    char s[40];
    int k;
    for (k = 0; k < 4; k++)
    {
        fun(a[k], s);
        printf("%d -> %s\n", a[k], s);
    }
    return 0;
}
